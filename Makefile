# Set-up, build and run; every target installs what is missing first.
BUILD    ?= build
SANITIZE ?= OFF
JOBS     ?= $(shell nproc)
# ccache speeds rebuilds where it is installed; the build does not need it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)

.PHONY: deps configure build run editor test format clean fuzz bench

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DYRK_SANITIZE=$(SANITIZE) $(LAUNCHER) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/yarrowick

editor: build
	@$(BUILD)/bin/CWR

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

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
