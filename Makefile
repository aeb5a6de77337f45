# The README's two commands, and a few helpers. Each installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean

run: build
	scripts/run.sh $(BUILD) $(ARGS)

test: deps
	scripts/test.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps.sh

bench: build
	scripts/bench.sh $(BUILD)

clean:
	rm -rf build build-asan
