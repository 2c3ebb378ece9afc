# Kavrin Unit Converter: the two set-up commands are `make run` and `make test`.
#
#   make          build the programs into build/Kavrin_UC/ and the tools into build/bin/ (and the tests
#                 when GoogleTest is installed)
#   make run      run the converter with the shipped data and skin; installs only what that needs
#   make test     all tests, then all tests again under AddressSanitizer and UndefinedBehaviorSanitizer
#                 (with short fuzzing runs; that tree is optimised, -O2 -g, with its asserts kept)
#   make medium   the installation medium in build/medium/: the installer beside the compressed files
#   make package  the Debian package build/package/kavrin-uc_1.5-1_amd64.deb, from the medium's release
#                 programs (sudo apt install ./build/package/kavrin-uc_1.5-1_amd64.deb installs it)
#   make check    the unit tests alone (no servers, no X session, no fuzzing), in seconds
#   make format-check  whether every C++ file is laid out as .clang-format says (CI checks it)
#   make pictures the README's pictures of the windows (docs/), painted by the current program
#   make bench    the benchmarks, with their peers measured in the same run
#   make fuzz     every fuzz target for a minute
#   make cross    the core (no Qt) and its unit tests built for arm64 and run under qemu-user

BUILD := build
SANITIZE_BUILD := build-sanitize
CROSS_BUILD := build-aarch64
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap test-bootstrap bench-bootstrap package-bootstrap build sanitize-build run medium package \
        pictures test check format-check \
        bench fuzz cross clean configure-tests configure-bench

all: build

bootstrap:
	@scripts/bootstrap build

test-bootstrap:
	@scripts/bootstrap test

bench-bootstrap:
	@scripts/bootstrap bench

package-bootstrap:
	@scripts/bootstrap package

BUILD_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUC_WERROR=ON

$(BUILD)/CMakeCache.txt: | bootstrap
	@cmake -S . -B $(BUILD) $(BUILD_FLAGS) $(CMAKE_FLAGS) >/dev/null

# A tree first made by make run has no tests: make test and make bench ask for them.
configure-tests: test-bootstrap
	@cmake -S . -B $(BUILD) $(BUILD_FLAGS) -DKUC_TESTS=ON $(CMAKE_FLAGS) >/dev/null

configure-bench: bench-bootstrap
	@cmake -S . -B $(BUILD) $(BUILD_FLAGS) -DKUC_TESTS=ON -DKUC_BENCH=ON $(CMAKE_FLAGS) >/dev/null

$(SANITIZE_BUILD)/CMakeCache.txt: | test-bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DKUC_SANITIZE=ON -DKUC_FUZZ=ON -DKUC_TESTS=ON -DKUC_BENCH=OFF -DKUC_WERROR=ON \
	  $(CMAKE_FLAGS) >/dev/null

build: bootstrap $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

sanitize-build: test-bootstrap $(SANITIZE_BUILD)/CMakeCache.txt
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

run: build
	$(BUILD)/Kavrin_UC/Kavrin_UC.exe

medium: build
	@cmake --build $(BUILD) --target medium -j $(JOBS)

package: package-bootstrap build
	@cmake --build $(BUILD) --target kuc_package -j $(JOBS)

pictures: build
	@cmake --build $(BUILD) --target docs_pictures -j $(JOBS)

# The real X sessions run after the rest, on their own: beside hundreds of other tests a loaded machine can
# starve a window manager or a window's repaint past a wait's bound, so a session test that fails is run
# once more before it counts.
test: configure-tests build sanitize-build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure -LE '^session$$'
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure -L '^session$$' --repeat until-pass:2
	ctest --test-dir $(SANITIZE_BUILD) -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory cross

# The core for arm64, where long double is not the x86 extended format: the same number texts there. Its
# data file and alias table are made by the build tree's kcd.
cross: test-bootstrap build
	@cmake -S . -B $(CROSS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKUC_CORE_ONLY=ON -DKUC_TESTS=ON -DKUC_WERROR=ON -DKUC_HOST_TOOLS_DIR=$(abspath $(BUILD))/bin $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(CROSS_BUILD) -j $(JOBS)
	ctest --test-dir $(CROSS_BUILD) -j $(JOBS) --output-on-failure

check: configure-tests build
	ctest --test-dir $(BUILD) -L '^unit$$' -j $(JOBS) --output-on-failure

format-check: test-bootstrap
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

bench: configure-bench
	@$(MAKE) --no-print-directory build
	bench/run $(BUILD)

fuzz: sanitize-build
	tests/fuzz/run $(SANITIZE_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(CROSS_BUILD)
