# Entry points for people: `make run` and `make test` do all set-up first.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# The version, as the project's CMakeLists.txt gives it.
VERSION := $(shell sed -n 's/^project.drivecalc VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)

.PHONY: deps configure build run run-a run-b run-c run-d test asan-test bench fuzz package lint format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The fullest edition, started in the folder that holds the sample pair pictures.
run: run-d
run-a run-b run-c run-d: build
	cd assets/pairs && exec ../../$(BUILD)/bin/drivecalc-$(subst run-,,$@)

test: build
	ctest --preset $(PRESET)

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bash bench/run.sh build/release

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash fuzz/run.sh build/fuzz $${FUZZ_SECONDS:-20}

package: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@cd build/release && cpack -G DEB
	@bash tests/packaging/deb_test.sh build/release/drivecalc_$(VERSION)_amd64.deb $(VERSION) \
	    tests/editions/smoke_test.sh build/release/bin/x11_close_window

# clang-format's check of the layout, then clang-tidy and cppcheck over the
# sources, with the compile commands of the dev build.
lint: configure
	@bash scripts/static-checks.sh build/$(PRESET)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
