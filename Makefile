# Thin wrapper over CMake. The sanitized test build lives in build/, the optimised test build in
# build/test-release, the release build (demo, benchmarks, installing) in build/release, the Debian
# package's build in build/package, the arm64 cross build in build/arm64 and the Windows cross
# build in build/windows.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_RELEASE := build/test-release
WERROR_RELEASE := build/werror-release
RELEASE := build/release
PACKAGE := build/package
ARM64 := build/arm64
WINDOWS := build/windows
PREFIX ?= /usr/local

.PHONY: all test test-release test-werror-release demo bench fuzz format lint release install uninstall package test-package \
  test-arm64 windows test-windows package-windows clean build-tools

all: release

# A build is configured again when this file, which states its configuration, has changed.
# Both test builds check the standard library's preconditions and make every warning an error.
$(BUILD)/CMakeCache.txt: Makefile
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug -DHORALUX_SANITIZE=address,undefined -DHORALUX_ASSERTIONS=ON \
	  -DHORALUX_WERROR=ON

# The optimised code as it ships (its vector paths and inlining), under UBSan alone: ASan's
# instrumentation would change that code far more.
$(TEST_RELEASE)/CMakeCache.txt: Makefile
	cmake -S . -B $(TEST_RELEASE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_SANITIZE=undefined -DHORALUX_ASSERTIONS=ON \
	  -DHORALUX_WERROR=ON

# The release and package builds take Debian's hardening flags (dpkg-buildflags with every
# hardening feature: _FORTIFY_SOURCE, the stack protector, RELRO and BIND_NOW; the compiler makes
# a PIE by default), where dpkg-buildflags is installed; elsewhere the compiler's own defaults.
# The Release build type's -O3 comes after dpkg's -O2 and wins.
BUILDFLAGS = $(shell command -v dpkg-buildflags >/dev/null 2>&1 && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
HARDENED = -DCMAKE_CXX_FLAGS="$(call BUILDFLAGS,CPPFLAGS) $(call BUILDFLAGS,CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(call BUILDFLAGS,LDFLAGS)"

$(RELEASE)/CMakeCache.txt: Makefile | build-tools
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF $(HARDENED)

# Each target first installs what its group of tools lacks (tools/install-deps.sh).
DEPS := bash tools/install-deps.sh

test:
	$(DEPS) tests
	$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The unit, differential, whole-program, fault and terminal tests again, on the optimised build.
test-release:
	$(DEPS) tests
	$(MAKE) --no-print-directory $(TEST_RELEASE)/CMakeCache.txt
	cmake --build $(TEST_RELEASE) -j $(JOBS)
	cd $(TEST_RELEASE) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The release configuration with every warning an error and no sanitizer, the program and every
# test built (not run: test-release runs them): the compiler's optimiser finds warnings there that
# the sanitized builds never show.
$(WERROR_RELEASE)/CMakeCache.txt: Makefile
	cmake -S . -B $(WERROR_RELEASE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_WERROR=ON

test-werror-release:
	$(DEPS) tests
	$(MAKE) --no-print-directory $(WERROR_RELEASE)/CMakeCache.txt
	cmake --build $(WERROR_RELEASE) -j $(JOBS)

# The demo and the release build need only a C++ compiler and CMake.
build-tools:
	@command -v cmake >/dev/null 2>&1 || { echo "make: cmake is not installed (Debian: apt-get install cmake)" >&2; exit 1; }
	@command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 || { echo "make: no C++ compiler is installed (Debian: apt-get install g++)" >&2; exit 1; }

release: $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS) --target horalux

# The program, its man page and the examples under PREFIX (within DESTDIR, when given).
# The DESTDIR is noted beside the manifest, whose paths leave it out, for make uninstall.
install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"
	printf '%s' "$(DESTDIR)" > $(RELEASE)/install_destdir

# What the last `make install` put in place (build/release/install_manifest.txt, below the
# DESTDIR that install was given, whatever this one is given), and nothing else.
uninstall:
	@[ -f $(RELEASE)/install_manifest.txt ] || { echo "make: nothing to uninstall: no $(RELEASE)/install_manifest.txt" >&2; exit 1; }
	DESTDIR="$$(cat $(RELEASE)/install_destdir 2>/dev/null)" cmake -P $(RELEASE)/uninstall.cmake

# The Debian package, from a Release build of its own; the architecture is dpkg's.
package:
	$(DEPS) package
	cmake -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=Release -DHORALUX_TESTS=OFF -DHORALUX_DEBIAN_LAYOUT=ON \
	  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON $(HARDENED)
	cmake --build $(PACKAGE) -j $(JOBS)
	rm -f $(PACKAGE)/horalux_*.deb
	cd $(PACKAGE) && cpack

# The package's fields, its files, its program run on a board and its service unit (verified,
# and its sandbox's exposure score printed); nothing is installed. Then lintian: an error or a
# warning fails, its notes and pedantic tags are shown, and any hardening tag fails.
test-package: package
	bash tests/shipped/check_package.sh $(PACKAGE)
	status=0; lintian --fail-on error,warning -I --pedantic $(PACKAGE)/horalux_*_$$(dpkg --print-architecture).deb \
	  >$(PACKAGE)/lintian.txt 2>&1 || status=$$?; cat $(PACKAGE)/lintian.txt; [ $$status -eq 0 ] && \
	  { ! grep -q 'hardening-' $(PACKAGE)/lintian.txt || { echo "make: lintian: a hardening flag is missing" >&2; false; }; }

# The unit and whole-program tests built for arm64 and run under qemu-user, without sanitizers
# (they do not run under qemu), then the arm64 package of the same build and its program.
test-arm64:
	$(DEPS) arm64
	cmake -S . -B $(ARM64) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DHORALUX_GTEST_SOURCES=/usr/src/googletest -DHORALUX_DEBIAN_LAYOUT=ON
	cmake --build $(ARM64) -j $(JOBS)
	cd $(ARM64) && ctest --output-on-failure --no-tests=error -j $(JOBS)
	rm -f $(ARM64)/horalux_*.deb
	cd $(ARM64) && cpack
	HORALUX_LAUNCHER=qemu-aarch64 bash tests/shipped/check_package.sh $(ARM64) arm64

# The Windows build (mingw-w64, -static), its unit tests run under wine in a prefix of the build
# directory, started once with no display; wine's own messages are silenced.
WINE_ENV := WINEPREFIX=$(CURDIR)/$(WINDOWS)/wine WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY=

$(WINDOWS)/CMakeCache.txt: Makefile
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DHORALUX_GTEST_SOURCES=/usr/src/googletest -DHORALUX_WERROR=ON

windows:
	$(DEPS) windows
	$(MAKE) --no-print-directory $(WINDOWS)/CMakeCache.txt
	cmake --build $(WINDOWS) -j $(JOBS) --target horalux

# Then the native whole-program tests, a smoke test of the console in tmux and the bulletins'
# checksums (the bench logs, made by the release build's generator as make bench makes them, the
# tests' random logs, the fuzz corpus) with the .exe under wine in place of the native program;
# what wine cannot show (other users, FIFOs and devices of the Linux tree, permission bits,
# signals but Ctrl-C) is skipped and said so. wineserver is kept running across the runs (until a
# minute after the last), started outside libfaketime, whose frozen clock would stop its timeouts;
# one already running for the prefix is used as it is. wine's own services are started first, on
# /dev/null: started by a test they would hold ctest's output open until wineserver ends.
WINDOWS_EXE := $(CURDIR)/$(WINDOWS)/horalux.exe

test-windows:
	$(DEPS) windows tests bench
	$(MAKE) --no-print-directory $(WINDOWS)/CMakeCache.txt
	cmake --build $(WINDOWS) -j $(JOBS)
	bash tests/windows/check_imports.sh $(WINDOWS_EXE)
	[ -f $(WINDOWS)/wine/system.reg ] || $(WINE_ENV) wineboot -i >/dev/null 2>&1
	$(WINE_ENV) wineserver -p60 2>/dev/null || true
	$(WINE_ENV) wine cmd /c exit </dev/null >/dev/null 2>&1
	cd $(WINDOWS) && $(WINE_ENV) ctest --output-on-failure --no-tests=error -j $(JOBS)
	$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target e2e_tests terminal_tests horalux_write_test_logs
	$(MAKE) --no-print-directory $(RELEASE)/CMakeCache.txt
	cmake -S . -B $(RELEASE) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target horalux_make_log
	$(WINE_ENV) HORALUX_TEST_PROGRAM=$(WINDOWS_EXE) HORALUX_TEST_LAUNCHER=wine \
	  HORALUX_TEST_HOLDER=$(CURDIR)/$(WINDOWS)/tests/horalux_hold_file.exe $(BUILD)/tests/e2e_tests --gtest_brief=1
	$(WINE_ENV) HORALUX_TEST_PROGRAM=$(WINDOWS_EXE) HORALUX_TEST_LAUNCHER=wine \
	  HORALUX_TEST_HOLDER=$(CURDIR)/$(WINDOWS)/tests/horalux_hold_file.exe \
	  $(BUILD)/tests/terminal_tests --gtest_filter='*WindowsConsole*' --gtest_brief=1
	$(WINE_ENV) HORALUX_TEST_PROGRAM=$(WINDOWS_EXE) HORALUX_TEST_LAUNCHER=wine bash bench/bulletin_sha256.sh check tests \
	  tests/windows/wine_program.sh $(BUILD)/tests/horalux_write_test_logs $(WINDOWS)/checksums
	$(WINE_ENV) HORALUX_TEST_PROGRAM=$(WINDOWS_EXE) HORALUX_TEST_LAUNCHER=wine bash bench/bulletin_sha256.sh check bench \
	  tests/windows/wine_program.sh $(RELEASE)/bench/horalux_make_log $(WINDOWS)/checksums

# The zip for Windows: horalux.exe, the README and the licence, the sample board and the Task
# Scheduler example (the task's XML in UTF-16, as the Task Scheduler exports it, the command
# file with CR LF; dates fixed, by SOURCE_DATE_EPOCH when set, else 1980, the first a zip holds).
WINDOWS_VERSION := $(shell sed -n '/^project/s/.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_ZIP := $(WINDOWS)/horalux-$(WINDOWS_VERSION)-windows-x86_64.zip

package-windows: windows
	rm -rf $(WINDOWS)/zip $(WINDOWS_ZIP)
	mkdir -p $(WINDOWS)/zip/horalux/examples/windows
	cp README.md LICENSE $(WINDOWS)/zip/horalux/
	x86_64-w64-mingw32-strip -o $(WINDOWS)/zip/horalux/horalux.exe $(WINDOWS)/horalux.exe
	cp -r examples/board $(WINDOWS)/zip/horalux/examples/
	rm -f $(WINDOWS)/zip/horalux/examples/board/SF/DISPLAY/.keep
	sed 's/$$/\r/' examples/windows/schedule.cmd > $(WINDOWS)/zip/horalux/examples/windows/schedule.cmd
	{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE examples/windows/horalux-task.xml; } \
	  > $(WINDOWS)/zip/horalux/examples/windows/horalux-task.xml
	cd $(WINDOWS)/zip && TZ=UTC find horalux -exec touch -d @$${SOURCE_DATE_EPOCH:-315532800} {} + && \
	  find horalux | LC_ALL=C sort | zip -X -q -@ ../$(notdir $(WINDOWS_ZIP))
	@echo "package-windows: $(WINDOWS_ZIP)"
	unzip -l $(WINDOWS_ZIP)

# Whole-program figures and micro-benchmarks on the release build (see docs/performance.md).
bench:
	$(DEPS) bench
	$(MAKE) --no-print-directory release
	cmake -S . -B $(RELEASE) >/dev/null
	cmake --build $(RELEASE) -j $(JOBS) --target horalux_make_log horalux_micro
	bash bench/run.sh $(RELEASE) $(BUILD)/bench
	bash bench/bulletin_sha256.sh check bench $(RELEASE)/horalux $(RELEASE)/bench/horalux_make_log $(BUILD)/bench/checksums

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

# The C++ sources git knows, formatted by .clang-format; lint checks them and runs clang-tidy
# (.clang-tidy) over src/ against a g++ configuration's compile_commands.json, with the flags that
# let clang 16 take libstdc++ 12's <expected> (__cpp_concepts undefined first, or redefining it
# is a warning), and -Wconversion as g++ means it (clang's also warns on every change of
# signedness). Any warning fails it.
FORMAT_SOURCES = git ls-files -z -- '*.cpp' '*.hpp'
LINT := $(BUILD)/lint

format:
	$(DEPS) lint
	$(FORMAT_SOURCES) | xargs -0 clang-format-16 -i

lint:
	$(DEPS) lint
	$(FORMAT_SOURCES) | xargs -0 clang-format-16 --dry-run --Werror
	cmake -S . -B $(LINT) -DCMAKE_CXX_COMPILER=g++ -DHORALUX_TESTS=OFF >/dev/null
	run-clang-tidy-16 -quiet -j $(JOBS) -p $(LINT) -extra-arg=-std=c++2b -extra-arg=-U__cpp_concepts \
	  -extra-arg=-D__cpp_concepts=202002L \
	  -extra-arg=-Wno-sign-conversion '$(CURDIR)/src/'

demo: build-tools release
	sh examples/demo.sh $(RELEASE)/horalux $(BUILD)/demo

clean:
	rm -rf $(BUILD)
