# Front door: `make demo` shows the demo disc, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all setup build demo test test-fast check format format-check bench fuzz clean

all: build

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

demo: build
	@scripts/demo $(BUILD)/velmora examples/demo-disc

# The source checks, the tests of the normal build, then the same tests built with the sanitizers.
test: check build
	@scripts/run-tests $(BUILD)
	@cmake -S . -B $(ASAN_BUILD) -DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@scripts/run-tests $(ASAN_BUILD)

# Only the normal build's tests, for a quick round while working.
test-fast: build
	@scripts/run-tests $(BUILD)

# Every benchmark runs; a benchmark that fails fails the run.
bench: build
	@status=0; for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] || continue; \
		QT_QPA_PLATFORM=offscreen "$$b" || { echo "bench: $$b failed" >&2; status=1; }; done; exit $$status

# The metafile reader under libFuzzer and the address sanitizer, with clang in a build folder of its
# own, seeded with the test pictures; the corpus it grows is kept in the build folder.
fuzz:
	@scripts/setup fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
		"-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target metafile_fuzz
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds
	@cp tests/data/metafiles/*.wmf tests/data/metafiles/*.emf $(FUZZ_BUILD)/seeds/
	@LSAN_OPTIONS=suppressions=tests/support/lsan.supp:print_suppressions=0 \
		$(FUZZ_BUILD)/fuzz/metafile_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -rss_limit_mb=4096 \
		-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds

SOURCES = find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' 2>/dev/null

format:
	@$(SOURCES) | xargs clang-format -i

# Fails when a file is not formatted as `make format` leaves it.
format-check: setup
	@$(SOURCES) | xargs clang-format --dry-run --Werror

# Checks of the sources themselves: Qt stays behind its door, the formatting is kept.
check: format-check
	@scripts/check-includes

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
