# The README's two commands, and a few helpers. Each installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build deps bench clean fuzz

# Without ARGS, `make run` opens a sample material with its first shader
# selected, so that a first start has something to show; the editor itself
# starts empty when given no file.
SAMPLE ?= data/materials/effects.lshader --select effects/glowplate
run: build
	scripts/run.sh $(BUILD) $(if $(strip $(ARGS)),$(ARGS),$(SAMPLE))

test: deps
	scripts/test.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	scripts/install-deps.sh

# Installs the programs, data folder, desktop entry, icons, MIME types and
# manual pages under PREFIX (DESTDIR is honoured for staged installs).
.PHONY: install package
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, written into the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	scripts/bench.sh $(BUILD)

clean:
	rm -rf build build-asan build-fuzz

# libFuzzer harnesses, each run for FUZZ_TIME seconds (scripts/fuzz.sh).
FUZZ_TIME ?= 60
fuzz: deps
	FUZZ_TIME=$(FUZZ_TIME) scripts/fuzz.sh
