# Entry points for people: `make run` and `make test` do all set-up first.
PRESET ?= dev
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# The version, as the project's CMakeLists.txt gives it.
VERSION := $(shell sed -n 's/^project.drivecalc VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
# The editions' letters, as cmake/editions.cmake gives them.
EDITIONS := $(shell sed -n 's/^drivecalc_edition.\([a-z]\) .*/\1/p' cmake/editions.cmake)

# The browser edition (preset web): emscripten's tools need Debian's node
# modules, and a cache of their own that holds links to Debian's prebuilt
# system libraries.
WEB          := build/web
EMSCRIPTEN_CACHE := /usr/share/emscripten/cache
export NODE_PATH := /usr/share/nodejs
# Whether `make test` also runs the browser tests (asan-test does not).
WEB_TESTS    ?= yes

.PHONY: deps configure build run $(EDITIONS:%=run-%) test web-test asan-test bench fuzz package lint format clean web web-configure serve

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The fullest edition, started in the folder that holds the sample pair pictures.
run: run-$(lastword $(EDITIONS))
$(EDITIONS:%=run-%): build
	cd assets/pairs && exec ../../$(BUILD)/bin/drivecalc-$(subst run-,,$@)

# The C++ tests, then the browser tests of the web page; both always run.
test: build
	@status=0; ctest --preset $(PRESET) || status=1; \
	if [ "$(WEB_TESTS)" = yes ]; then $(MAKE) --no-print-directory web-test || status=1; fi; \
	exit $$status

# The page in headless chromium (and the core set in Firefox ESR and
# WebKitGTK), compared with the core of $(BUILD) through its drivecalc-report
# and with the model's words through model_words. The files that time the
# page's start run afterwards, one at a time, so that the other browsers'
# load does not decide their figures.
TIMED_WEB_TESTS := window.test.mjs layouts.test.mjs offline.test.mjs disk.test.mjs
web-test: web configure
	@cmake --build --preset $(PRESET) --target drivecalc-report model_words -j $(JOBS)
	@cd tests/web && export DRIVECALC_REPORT=$(CURDIR)/$(BUILD)/bin/drivecalc-report \
	    DRIVECALC_WORDS=$(CURDIR)/$(BUILD)/bin/model_words; status=0; \
	node --test $(filter-out $(TIMED_WEB_TESTS),$(notdir $(wildcard tests/web/*.test.mjs))) || status=1; \
	node --test --test-concurrency=1 $(TIMED_WEB_TESTS) || status=1; \
	exit $$status

web: web-configure
	@cmake --build --preset web -j $(JOBS)

web-configure: deps
	@mkdir -p $(WEB)/emcache
	@ln -sfn $(EMSCRIPTEN_CACHE)/sysroot $(WEB)/emcache/sysroot
	@cp -u $(EMSCRIPTEN_CACHE)/sysroot_install.stamp $(WEB)/emcache/
	@cmake --preset web >/dev/null

# Serves the site on this machine only: http://127.0.0.1:8000/ (PORT= to change).
serve: web
	python3 -m http.server --bind 127.0.0.1 -d $(WEB)/site $${PORT:-8000}

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan WEB_TESTS=no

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
	    tests/editions/smoke_test.sh build/release/bin/x11_close_window "$(EDITIONS)"

# clang-format's check of the layout, then clang-tidy and cppcheck over the
# sources that the dev build and the browser edition's build compile, with
# their compile commands.
lint: configure web-configure
	@bash scripts/static-checks.sh build/$(PRESET) $(WEB)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
