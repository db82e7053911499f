// The output channel of one pass of a table or report: the device the destination code
// names (the screen as a stream of lines, the printer, or a file), opened and written
// under the error policy of the run.
//
// Under the main error handling a failure to open, write or close the device leaves as a
// Failure and ends the operation. Once the continuing handling is armed it is shown on
// the error screen and the operation goes on: a device that could not be opened, written
// or closed is reported once, and what the pass writes to it afterwards is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/text_channel.h"
#include "shell/app.h"

namespace gux {

// A device as the output channel uses it.
class DeviceSink : public TextSink {
 public:
  // Ends the output; a failure that only shows now (a full disk, a print command that
  // failed) is raised here.
  virtual void close() {}
  // The screen's continue prompt and the column headings it shows again (Document);
  // nothing on paper and in files.
  virtual void pause() {}
  virtual void mark_headings(bool /*begin*/) {}
};

// Opens the device of a destination code: 1 the screen, 2 the printer, any other the
// file `name` (created or emptied).
std::unique_ptr<DeviceSink> open_device(App& app, int destination, const std::string& name);

class OutputChannel {
 public:
  // Opens the device for `destination` and `name` with a line width of 132.
  OutputChannel(App& app, int destination, const std::string& name);

  TextChannel& text() { return channel_; }
  // Closes the device (under the policy); nothing is written afterwards.
  void close();
  // What the device does at a table's pause and around its column headings.
  void pause() { guard_.pause(); }
  void mark_headings(bool begin) { guard_.mark_headings(begin); }

 private:
  class Guard : public TextSink {
   public:
    Guard(App& app, int destination, const std::string& name);
    void write(std::string_view bytes) override;
    void line_end() override;
    void close();
    void pause() {
      if (device_) device_->pause();
    }
    void mark_headings(bool begin) {
      if (device_) device_->mark_headings(begin);
    }

   private:
    // Runs a step on the device under the policy; a step that failed drops the device.
    void attempt(const std::function<void()>& step);

    App& app_;
    std::unique_ptr<DeviceSink> device_;
  };

  Guard guard_;
  TextChannel channel_;
};

}  // namespace gux
