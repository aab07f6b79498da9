# Set-up, build and run; every target installs what is missing first.
BUILD    ?= build
SANITIZE ?= OFF
# The benchmarks are built unless this is OFF (CI's checking build needs only the tests).
BENCHMARKS ?= ON
JOBS     ?= $(shell nproc)
# How many tests run at once; any figure must pass (each test owns its files and ports).
TEST_JOBS ?= $(JOBS)
# ccache speeds rebuilds where it is installed; the build does not need it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: deps configure build run editor test test-side-by-side tsan format clean fuzz bench

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DYRK_SANITIZE=$(SANITIZE) -DYRK_BENCHMARKS=$(BENCHMARKS) $(LAUNCHER) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/yarrowick

editor: build
	@$(BUILD)/bin/CWR

test: build
	@bash scripts/run_tests.sh $(BUILD) $(TEST_JOBS)

# Two copies of every test program at once.
test-side-by-side: build
	@bash scripts/run_side_by_side.sh $(BUILD)

# The threaded net tests under ThreadSanitizer, in their own build.
TSAN_BUILD ?= build-tsan
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DYRK_TSAN=ON -DYRK_BENCHMARKS=OFF $(LAUNCHER) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_platform_core test_turns
	@bash scripts/run_tsan.sh $(TSAN_BUILD)

# libFuzzer targets in their own clang build; each runs FUZZ_SECONDS (FUZZ_TARGETS: all by default).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 180
FUZZ_TARGETS ?=
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DYRK_FUZZ=ON -DYRK_BENCHMARKS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets stock_data_folder
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format: configure
	@cmake --build $(BUILD) --target format

clean:
	@rm -rf $(BUILD)

# Release build of the benchmarks in its own folder, run from the program folder as one table.
BENCH_BUILD ?= build-bench
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	@bash tests/benchmarks/run_benchmarks.sh $(BENCH_BUILD)/bin
