# Thin wrapper over CMake. The sanitized test build lives in build/, the release build (demo,
# benchmarks, installing) in build/release.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
RELEASE := build/release

.PHONY: all test demo bench fuzz release clean build-tools

all: release

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_SANITIZE=ON

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF

# Each target first installs what its group of tools lacks (tools/install-deps.sh).
DEPS := bash tools/install-deps.sh

test:
	$(DEPS) tests
	$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The demo and the release build need only a C++ compiler and CMake.
build-tools:
	@command -v cmake >/dev/null 2>&1 || { echo "make: cmake is not installed (Debian: apt-get install cmake)" >&2; exit 1; }
	@command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 || { echo "make: no C++ compiler is installed (Debian: apt-get install g++)" >&2; exit 1; }

release: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target horalux

# Whole-program figures and micro-benchmarks on the release build (see docs/performance.md).
bench: release
	$(DEPS) bench
	cmake -S . -B $(RELEASE) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target horalux_make_log horalux_micro
	bash bench/run.sh $(RELEASE) $(BUILD)/bench

# Each fuzz target for FUZZ_SECONDS (side by side), built with clang 16 apart from the g++ build
# (see docs/reliability.md). A finding fails the target.
FUZZ := $(BUILD)/fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-16

fuzz:
	$(DEPS) fuzz
	cmake -S fuzz -B $(FUZZ) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX)
	cmake --build $(FUZZ) -j $(JOBS)
	bash fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS)

demo: build-tools release
	sh examples/demo.sh $(RELEASE)/horalux $(BUILD)/demo

clean:
	rm -rf $(BUILD)
