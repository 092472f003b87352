# Front door: `make demo` shows the demo disc, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS ?= 2
CMAKE_FLAGS ?=
# Configures the Windows build folder: `make windows` builds in it, `make lint` reads its commands.
# (The toolchain file counts only when the folder is first configured; cmake need not say so again.)
WINDOWS_CONFIGURE = cmake --no-warn-unused-cli -S . -B $(WINDOWS_BUILD) \
	-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null

# make's own "Entering directory" lines, from the build's inner makes, say nothing here.
MAKEFLAGS += --no-print-directory

.PHONY: all setup build demo test test-fast check lint format format-check bench fuzz fuzz-build fuzz-long soak clean \
	windows windows-test disc package web

all: build

setup:
	@scripts/setup

# Everything: the menu, the tools, the tests and the benchmarks. The Linux tests sign the Windows
# build's program (disc_sign) when it is there.
build: setup
	@cmake -S . -B $(BUILD) -DVELMORA_TESTS=ON -DVELMORA_BENCHMARKS=ON \
		-DVELMORA_WINDOWS_PROGRAM=$(abspath $(WINDOWS_BUILD))/velmora.exe $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Only what the menu needs, installed and built: the same build folder, without the tests (which
# `make build` and `make test` turn back on).
demo:
	@scripts/setup demo
	@cmake -S . -B $(BUILD) -DVELMORA_TESTS=OFF -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target velmora
	@scripts/demo $(BUILD)/velmora examples/demo-disc

# The source checks, the normal build, the linters over its code, its tests, the same tests built
# with the sanitizers, then the Windows build's tests under Wine. The Windows program is built
# before the normal build's tests: they put it on a signed disc. Every suite runs even when one
# before it failed; the last line adds up all of them.
test: check build lint windows
	@rm -rf $(BUILD)/test-results $(ASAN_BUILD)/test-results $(WINDOWS_BUILD)/test-results
	@status=0; scripts/run-tests $(BUILD) || status=1; \
	{ cmake -S . -B $(ASAN_BUILD) -DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null && \
	  cmake --build $(ASAN_BUILD) -j$(JOBS) && scripts/run-tests $(ASAN_BUILD); } || status=1; \
	$(MAKE) windows-test || status=1; \
	scripts/test-summary $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD); exit $$status

# A thousand page changes with clicks, hovers and language switches under the address and leak
# sanitizers: fails on a leak of ours or on resident memory that keeps growing.
soak: setup
	@cmake -S . -B $(ASAN_BUILD) -DVELMORA_SANITIZE=ON -DVELMORA_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS) --target soak_page_changes
	@cd $(ASAN_BUILD) && { ctest --output-on-failure -V -L soak > soak.log 2>&1; status=$$?; \
		grep -E "resident memory|tests passed|tests failed" soak.log; exit $$status; }

# Only the normal build's tests, for a quick round while working.
test-fast: build
	@status=0; scripts/run-tests $(BUILD) || status=1; scripts/test-summary $(BUILD); exit $$status

# Every benchmark runs; a benchmark that fails fails the run.
# The start-up benchmark needs a display: without one it runs on a virtual screen. The web
# benchmark loads the demo disc's site in headless Chromium against a plain page with one picture.
bench: build
	@status=0; for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && [ "$${b##*/}" != startup_bench ] || continue; \
		QT_QPA_PLATFORM=offscreen "$$b" || { echo "bench: $$b failed" >&2; status=1; }; done; \
	scripts/make-bench-disc $(BUILD)/bench-disc && \
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1024x768x24") $(BUILD)/bench/startup_bench $(BUILD)/velmora \
		$(BUILD)/bench/bare_window $(BUILD)/bench-disc || status=1; \
	/usr/bin/python3 bench/web_bench.py . $(BUILD) || { echo "bench: bench/web_bench.py failed" >&2; status=1; }; \
	exit $$status

# Every reader of disc content under libFuzzer with the address and undefined-behaviour
# sanitizers, built with clang in a build folder of its own: the page-definition reader, each
# picture format through the load path the menu uses, the metafile reader, the page document (read
# and written back unchanged, edits agreeing with the reader), and the web export of a page read
# back by another HTML parser. Each runs FUZZ_SECONDS in turn from its committed
# seeds; the corpus it grows is kept in the build folder.
# An allocation over FUZZ_MALLOC_MB is a finding. `make fuzz-long` goes on toward FUZZ_RUNS runs.
FUZZ_TARGETS ?= ini bmp ico wmf emf page document web
FUZZ_MALLOC_MB ?= 512
FUZZ_RUNS ?= 10000000
FUZZ_LIMITS = -rss_limit_mb=2048 -malloc_limit_mb=$(FUZZ_MALLOC_MB) -timeout=10

fuzz-build:
	@scripts/setup fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
		"-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do scripts/fuzz-one $(FUZZ_BUILD) $$t -max_total_time=$(FUZZ_SECONDS) $(FUZZ_LIMITS) || exit 1; done

fuzz-long: fuzz-build
	@for t in $(FUZZ_TARGETS); do scripts/fuzz-one $(FUZZ_BUILD) $$t -runs=$(FUZZ_RUNS) $(FUZZ_LIMITS) || exit 1; done

SOURCES = find src tests bench fuzz tools -name '*.h' -o -name '*.cpp' 2>/dev/null

format:
	@$(SOURCES) | xargs clang-format -i

# Fails when a file is not formatted as `make format` leaves it.
format-check: setup
	@$(SOURCES) | xargs clang-format --dry-run --Werror

# Checks of the sources themselves: Qt stays behind its door, the formatting is kept, and the
# committed built-in bitmaps are what their generator draws from the layout.
check: format-check
	@scripts/check-includes
	@scripts/check-bitmaps

# The linters: clang-tidy with .clang-tidy over the C++ the normal build compiles, from its
# compile_commands.json, and over the Windows folders from the Windows build's, which needs only
# configuring (JOBS at once); shellcheck on the shell scripts and black --check on the Python
# files. Fails on any finding; scripts/lint says which files each one reads.
lint: build
	@$(WINDOWS_CONFIGURE)
	@LINT_JOBS=$(JOBS) scripts/lint $(BUILD) $(WINDOWS_BUILD)

# The same menu as a Windows program, cross-built with MinGW-w64: $(WINDOWS_BUILD)/velmora.exe.
windows: setup
	@$(WINDOWS_CONFIGURE)
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The Windows build's tests under Wine on a virtual screen, in a Wine prefix of the build folder:
# the shared rules, the Windows services and painter, and the program's window on the demo disc.
windows-test: windows
	@scripts/run-windows-tests $(WINDOWS_BUILD)

# A disc from a disc folder: `make disc SOURCE=examples/demo-disc OUTPUT=out/demo [ISO=out/demo.iso] [LABEL=…]`.
# The Windows menu goes on it too when it has been built (make windows), signed with
# SIGN=CERT.p12 and the certificate's password from SIGN_PASSWORD_FILE=FILE or the environment
# variable named by SIGN_PASSWORD_ENV=NAME, time-stamped with TIMESTAMP=URL.
disc: build
	@test -n "$(SOURCE)" -a -n "$(OUTPUT)" || { echo "usage: make disc SOURCE=FOLDER OUTPUT=FOLDER [ISO=IMAGE.iso] [LABEL=LABEL] [SIGN=CERT.p12 [SIGN_PASSWORD_FILE=FILE | SIGN_PASSWORD_ENV=NAME] [TIMESTAMP=URL]]" >&2; exit 1; }
	@$(BUILD)/velmora-disc "$(SOURCE)" "$(OUTPUT)" $(if $(ISO),--iso "$(ISO)") $(if $(LABEL),--label "$(LABEL)") \
		$(if $(wildcard $(WINDOWS_BUILD)/velmora.exe),--windows "$(WINDOWS_BUILD)/velmora.exe") \
		$(if $(SIGN),--sign "$(SIGN)") $(if $(SIGN_PASSWORD_FILE),--sign-password-file "$(SIGN_PASSWORD_FILE)") \
		$(if $(SIGN_PASSWORD_ENV),--sign-password-env "$(SIGN_PASSWORD_ENV)") $(if $(TIMESTAMP),--timestamp "$(TIMESTAMP)")

# The disc as a static website: `make web SOURCE=examples/demo-disc OUTPUT=out/site`.
web: build
	@test -n "$(SOURCE)" -a -n "$(OUTPUT)" || { echo "usage: make web SOURCE=FOLDER OUTPUT=FOLDER" >&2; exit 1; }
	@$(BUILD)/velmora-web "$(SOURCE)" "$(OUTPUT)"

# The Debian package for authors' machines: $(BUILD)/velmora_<version>_amd64.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)
