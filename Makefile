# Two entry points for a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts the program on
#              a copy of the demo project (make run DEMO=0: without it)
#   make test  installs what is missing, builds and runs every test
BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE   ?= OFF
DEMO       ?= 1
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean fuzz-smoke package

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	    cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUELM_SANITIZE=$(SANITIZE); \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@DEMO=$(DEMO) scripts/run-program $(BUILD_DIR)/bin/QuelmVantrelPro

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	    ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-test

# The sanitizer lane: the engine, facade, tools-library and updater tests
# and the fuzz targets replaying their seed corpus (label sanitizer) once
# more, built lean with AddressSanitizer and UndefinedBehaviorSanitizer in
# their own folder. Any report fails the test run; leaks included.
ASAN_DIR ?= build-asan
.PHONY: sanitize-test
sanitize-test: deps
	@if [ ! -f $(ASAN_DIR)/build.ninja ]; then \
	    cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	        -DQUELM_SANITIZE=ON -DQUELM_BUILD_BENCH=OFF; \
	fi
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target sanitizer-tests
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) -L sanitizer

# The Debian package of the build, in $(BUILD_DIR)/ (README: Releases).
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@cmake --build $(BUILD_DIR) --target benchmarks && scripts/run-benchmarks $(BUILD_DIR)

# Each fuzz target for FUZZ_SECONDS on the seed corpus the build writes
# (clang, in build-fuzz/); `make test` only replays the seeds.
FUZZ_SECONDS ?= 30
fuzz-smoke:
	@scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR)
