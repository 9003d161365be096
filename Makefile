# Thin wrapper over CMake. The sanitized test build lives in build/, the release build (demo,
# benchmarks, installing) in build/release.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
RELEASE := build/release

.PHONY: all test demo bench fuzz release clean

all: release

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_SANITIZE=ON

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF

test: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

release: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target horalux

# Whole-program figures and micro-benchmarks on the release build (see README, Performance).
bench: release
	cmake -S . -B $(RELEASE) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target horalux_make_log horalux_micro
	bash bench/run.sh $(RELEASE) $(BUILD)/bench

demo: release
	sh examples/demo.sh $(RELEASE)/horalux $(BUILD)/demo

clean:
	rm -rf $(BUILD)
