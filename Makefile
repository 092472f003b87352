# Front door: `make demo` shows the demo disc, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all setup build demo test test-fast asan format bench clean

all: build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

demo: build
	@scripts/demo $(BUILD)/velmora examples/demo-disc

# The tests of the normal build, then the same tests built with the sanitizers.
test: build
	@scripts/run-tests $(BUILD)
	@cmake -S . -B $(ASAN_BUILD) -DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@scripts/run-tests $(ASAN_BUILD)

# Only the normal build's tests, for a quick round while working.
test-fast: build
	@scripts/run-tests $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

format:
	@find src tests -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
