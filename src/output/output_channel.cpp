#include "output/output_channel.h"

#include "core/file_sink.h"
#include "layouts/destination_document.h"
#include "output/destination_menu.h"
#include "output/paged_screen.h"
#include "platform/printer.h"
#include "shell/error_handling.h"
#include "shell/print_wait_notice.h"

namespace gux {

namespace {

class PrinterDevice : public DeviceSink {
 public:
  explicit PrinterDevice(Screen& screen) : wait_(screen), job_(printer_destination(), &wait_) {}
  void write(std::string_view bytes) override { job_.write(bytes); }
  void line_end() override { job_.write("\r\n"); }
  void close() override { job_.finish(); }

 private:
  PrintWaitNotice wait_;  // made before the job, which uses it until its end
  PrintJob job_;
};

class FileDevice : public DeviceSink {
 public:
  FileDevice(Screen& screen, const std::string& name)
      : wait_(screen, PrintWaitNotice::Waiting::kFile), sink_(name, &wait_) {}
  void write(std::string_view bytes) override { sink_.write(bytes); }
  void line_end() override { sink_.line_end(); }
  void close() override { sink_.close(); }

 private:
  PrintWaitNotice wait_;  // made before the sink, which uses it until its end
  FileSink sink_;
};

}  // namespace

std::unique_ptr<DeviceSink> open_device(App& app, int destination, const std::string& name) {
  if (destination == destination::kScreen) return std::make_unique<PagedScreen>(app.screen);
  if (destination == destination::kPrinter) return std::make_unique<PrinterDevice>(app.screen);
  return std::make_unique<FileDevice>(app.screen, name);
}

OutputChannel::Guard::Guard(App& app, int destination, const std::string& name) : app_(app) {
  // When the policy lets the operation go on after a failed open, device_ stays null and later
  // steps do nothing.
  run_step(app_, [&] { device_ = open_device(app_, destination, name); });
}

void OutputChannel::Guard::attempt(const std::function<void()>& step) {
  // The steps use device_ without a test of their own and rely on this one.
  if (!device_) return;
  bool done = false;
  run_step(app_, [&] {
    step();
    // Reached only when the step returned normally, so a failure that run_step has handled leaves
    // `done` false.
    done = true;
  });
  // A device that failed once (a full disk, a printer gone) is given up for this pass:
  // one error screen, not one for every line still to come.
  if (!done) device_.reset();
}

void OutputChannel::Guard::write(std::string_view bytes) {
  attempt([&] { device_->write(bytes); });
}

void OutputChannel::Guard::line_end() {
  attempt([&] { device_->line_end(); });
}

void OutputChannel::Guard::close() {
  attempt([&] { device_->close(); });
  // Dropped after a good close as well, so a second close or a late write finds no device.
  device_.reset();
}

// channel_ is built on guard_, so guard_ must stay declared before it.
OutputChannel::OutputChannel(App& app, int destination, const std::string& name)
    : guard_(app, destination, name), channel_(guard_, kLineWidth) {}

void OutputChannel::close() {
  guard_.close();
}

}  // namespace gux
