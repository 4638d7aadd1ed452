# Two entry points for a fresh Debian 12 machine:
#   make run   installs what is missing, builds and starts the program
#   make test  installs what is missing, builds and runs every test
BUILD_DIR  ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE   ?= OFF
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean fuzz-smoke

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
	@scripts/run-program $(BUILD_DIR)/bin/QuelmVantrelPro

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	    ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) --target benchmarks && scripts/run-benchmarks $(BUILD_DIR)

# Each fuzz target for FUZZ_SECONDS on the seed corpus the build writes
# (clang, in build-fuzz/); not part of `make test`.
FUZZ_SECONDS ?= 30
fuzz-smoke:
	@scripts/run-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR)
