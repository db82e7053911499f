# Front end for the CMake build: `make run`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
GUX_PYTHON ?= /usr/bin/python3
# ON turns compiler warnings into errors (CI sets it); off for users.
WERROR ?= OFF

.PHONY: all help deps configure build run test test-sanitize bench bench-python install fuzz \
  format format-check tidy clean

all: build

help:
	@echo 'make run [ARGS=fr]       build gux alone and start it (ARGS: a language code)'
	@echo 'make build               build the programs, the Python module and the tests'
	@echo 'make test                build everything and run the test suite'
	@echo 'make test-sanitize       the suite under the address and UB sanitizers'
	@echo 'make install PREFIX=DIR  install programs, data, manual pages (/usr/local)'
	@echo 'make bench               benchmarks of the cost model and gux-calc'
	@echo 'make bench-python        gux.cost_sections timed against gux-calc sections'
	@echo 'make fuzz                each fuzz harness for FUZZ_SECONDS (60) seconds'
	@echo 'make format              clang-format every C++ file'
	@echo 'make format-check        fail on a C++ file that is not formatted'
	@echo 'make tidy                clang-tidy over src/'
	@echo 'make deps                install the Debian packages of the whole build'
	@echo 'make configure           configure the build folder (BUILD=build)'
	@echo 'make clean               remove every build folder'
	@echo 'Each target first installs the Debian packages it needs.'
	@echo 'Variables: BUILD=build JOBS=N WERROR=ON CMAKE_FLAGS=... GUX_PYTHON=...'

deps:
	@bash scripts/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DGUX_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what gux needs: its packages, the program and its help file.
run:
	@bash scripts/ensure-deps.sh run
	@cmake -S . -B $(BUILD) -G Ninja -DGUX_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target gux_interactive
	@$(BUILD)/gux $(ARGS)

# On a terminal the passing tests share one progress line; each failure is shown whole.
test: build
	@bash scripts/run-tests.sh $(BUILD) $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS="-DGUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGUX_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS) --target gux_bench
	@build-bench/gux_bench

# gux.cost_sections held to the costing of gux-calc sections (bench/python_sections_bench.py).
bench-python: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGUX_BENCH=ON \
	  -DGUX_PYTHON=$(GUX_PYTHON) >/dev/null
	@cmake --build build-bench -j $(JOBS) --target gux_bench gux_python
	@PYTHONPATH=build-bench/python $(GUX_PYTHON) bench/python_sections_bench.py build-bench/gux_bench

# The programs (stripped; the build's own keep their debugging information), their data
# and manual pages under PREFIX (bin/, share/gux/, share/man/man1/); PREFIX may hold blanks.
install: build
	@cmake --install "$(BUILD)" --prefix "$(PREFIX)" --strip

# Every fuzz harness (fuzz/) built with clang and libFuzzer, each run for FUZZ_SECONDS.
fuzz: deps
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS) $(FUZZ_HARNESSES)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the files, when a committed C++ file is not formatted as .clang-format says.
format-check: deps
	@clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

# clang-tidy with the checks of .clang-tidy over every source file of src/.
tidy: configure
	@run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) "$$PWD/src/.*\.cpp$$" >$(BUILD)/tidy.log 2>&1 || \
	  { grep -E '(warning|error): ' $(BUILD)/tidy.log | sort -u; exit 1; }

clean:
	@rm -rf build build-sanitize build-bench build-fuzz
