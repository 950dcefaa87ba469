# Entry points; CMake does the building. Only its progress and the results
# are shown: make's own "Entering directory" lines are not.
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.DEFAULT_GOAL := build
.PHONY: deps configure build test run serve clean sanitize fuzz sweep package

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@./scripts/run-window.sh $(BUILD_DIR)/bin

# The web service on the build tree, for this machine's browser
# (SERVE_FLAGS="--listen 0.0.0.0" for the office's network).
SERVE_FLAGS ?=
serve: build
	@$(BUILD_DIR)/bin/rigel-server $(SERVE_FLAGS)

clean:
	@rm -rf $(BUILD_DIR)

# Release checks. The instrumented build is one clang tree shared by
# sanitize and fuzz (clang builds it in half the time GCC takes, and the
# fuzzers need it); package, sweep and bench use the Release build of
# `make build`, and build only what they need in it.
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 60

# AddressSanitizer and UBSan over every library, test and fuzzer, with the
# fuzzers' coverage hooks; -O1 -g1 halves the compile time of -O2 -g and
# keeps file:line in reports. The benchmarks, which no test runs, are left out.
SANITIZE_OPT := -O1 -g1 -DNDEBUG
.PHONY: instrumented
instrumented: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DRIGEL_SANITIZE=ON -DRIGEL_FUZZ=ON -DRIGEL_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(SANITIZE_OPT)" \
	  $(CMAKE_FLAGS) >/dev/null

# Every test under the sanitizers; any report fails the run.
sanitize: instrumented
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS, one after the other.
fuzz: instrumented
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target rigel_fuzzers
	@./scripts/run-fuzzers.sh $(SANITIZE_DIR) $(FUZZ_SECONDS)

# Every accepted input through the calculation and the report; a
# SWEEP_LAST_LENGTH below 1200 (cm) sweeps the lengths up to it only.
SWEEP_LAST_LENGTH ?= 1200
sweep: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target rigel_sweep
	@$(BUILD_DIR)/bin/rigel_sweep $(JOBS) $(SWEEP_LAST_LENGTH)

# The Debian package of the Release build (left in BUILD_DIR), unpacked
# into a scratch root and run from there by the test labelled package. That
# test is registered only under ctest's configuration "package", so it is
# asked for here and never runs in make test; the build cache is untouched.
package: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -C package -L package
	@ls -1 $(BUILD_DIR)/*.deb

# The benchmarks (the searches against each other, the table before and now,
# the table command against the shared reference loop,
# the table's throughput, the batch over 10,000 spreadsheet rows), the whole
# input space as CSV, timed, and the calculation sheet: one design to a PDF
# and 1000 designs into one. The load is printed alongside: on a shared
# machine the ratios within the run and the CPU time mean more than the wall
# time.
.PHONY: bench
bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target rigel_bench rigel_batch_bench rigel_check_bench rigel-cli rigel-sheet rigel-server
	@uptime
	@$(BUILD_DIR)/bin/rigel_bench
	@echo "10000 spreadsheet rows through batch, one core (goal: under 1000 ms):"
	@$(BUILD_DIR)/bin/rigel_batch_bench
	@echo "One check by SP 63.13330.2018 over a sample of designs (goal: a few us):"
	@$(BUILD_DIR)/bin/rigel_check_bench
	@./scripts/bench-sp63-table.sh $(BUILD_DIR)/bin
	@./scripts/bench-batch-by-code.sh $(BUILD_DIR)/bin
	@./scripts/bench-reference.sh $(BUILD_DIR)/bin
	@/usr/bin/python3 ./scripts/bench-server.py $(BUILD_DIR)/bin
	@./scripts/bench-sheets.sh $(BUILD_DIR)/bin
	@uptime

# Formatting: every tracked C and C++ file against .clang-format.
.PHONY: format format-check
format:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i
format-check:
	@git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run --Werror
