# make run   - install what is missing, build, and start the game in a window
# make test  - install what is missing, build, and run every test (the browser tests too)
# make build - configure and build only (the game lands in build/)
# make package - build the Debian package into build-package/
# make bench - build and run the benchmarks; writes bench/results.md
# make web   - install what is missing and build the browser build into build-web/site/
# make web-run  - build it and serve it at http://127.0.0.1:8080/
# make test-web - build it and run the browser tests in Debian's chromium
# make fuzz  - build and run every fuzz target (FUZZ_SECONDS each, or FUZZ_SECONDS_<target> for one;
#              make -j4 fuzz runs four at once; make fuzz-<target> runs one)

PACKAGES := build-essential cmake pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev rapidjson-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth xdotool bc valgrind python3 \
  clang-19 libclang-rt-19-dev llvm-19 \
  emscripten chromium ninja-build dpkg-dev fonttools \
  libglib2.0-dev dbus python3-dbusmock \
  lintian debootstrap desktop-file-utils appstream

PRESET := $(if $(CI),ci,default)
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The Debian package, from the build above: build-package/cuisine-quiz_<version>_<arch>.deb.
package: build
	tools/package/build_deb.sh build build-package

# The sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets of fuzz/.
SANITIZE_DIR := build-sanitize
FUZZ_TARGETS := $(sort $(basename $(notdir $(wildcard fuzz/*.cpp))))
FUZZ_SECONDS ?= 600
# The longest input each target is given (0: libFuzzer's guess from the corpus). Inputs beginning with 'R' are
# patterns that stand for much longer documents (fuzz/repeated_input.h); these let a plain input pass a bound
# of its own too (a script line of more than 64 KiB).
FUZZ_MAX_LEN ?= 0
FUZZ_MAX_LEN_script_lines ?= 70000
FUZZ_MAX_LEN_notification_file ?= 65536
FUZZ_MAX_LEN_config_file ?= 65536

.PHONY: package deps configure build run test sanitize bench fuzz fuzz-build $(addprefix fuzz-,$(FUZZ_TARGETS)) clean \
  web web-run web-node test-web bench-web

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/cuisine-quiz $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)
	@$(MAKE) --no-print-directory test-web
	@$(MAKE) --no-print-directory sanitize

# The whole suite again, and each fuzz target's corpus once, under the sanitizers. A report fails the run
# even from a process whose test did not look at its exit status (the reports go to files, one a process,
# named by its program). The processes write their reports unsymbolised, which is quick, so that a process
# ending on another thread meanwhile still leaves the whole report; they are symbolised here.
sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@rm -rf $(SANITIZE_DIR)/reports && mkdir -p $(SANITIZE_DIR)/reports
	@status=0; ctest --preset sanitize -j $(JOBS) || status=1; \
	if [ -n "$$(ls -A $(SANITIZE_DIR)/reports)" ]; then \
	  for report in $(SANITIZE_DIR)/reports/*; do echo "== $$report"; \
	    asan_symbolize-19 -d < "$$report" 2>/dev/null || cat "$$report"; done; \
	  echo "Sanitizer reports above: the sanitizer run fails"; status=1; \
	else echo "Sanitizer run: no reports"; fi; \
	exit $$status

# The Google Benchmark suite (medians of 5 runs), the instructions of steady frames under callgrind, and
# each side-by-side script bench/*_side_by_side.sh (run as SCRIPT BUILD_DIR OUT_DIR, leaving table rows
# in OUT_DIR/*.md), an idle window game's share of a core and the game's memory through ten minutes of play
# (bench/idle_cpu.sh, bench/memory.sh, three runs each), all in one table.
BENCH_OUT := build/bench
bench: build
	./build/bench/cq-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_OUT)/results.json --benchmark_out_format=json
	bench/frame_instructions.sh build > $(BENCH_OUT)/instructions.tsv
	rm -rf $(BENCH_OUT)/side-by-side && mkdir -p $(BENCH_OUT)/side-by-side
	for script in bench/*_side_by_side.sh; do \
	  if [ -e "$$script" ]; then "$$script" build $(BENCH_OUT)/side-by-side || exit 1; fi; \
	done
	rm -f $(BENCH_OUT)/window.tsv
	for run in 1 2 3; do bench/idle_cpu.sh build >> $(BENCH_OUT)/window.tsv || exit 1; done
	for run in 1 2 3; do bench/memory.sh build >> $(BENCH_OUT)/window.tsv || exit 1; done
	python3 bench/write_results.py $(BENCH_OUT)/results.json $(BENCH_OUT)/instructions.tsv \
	  $(BENCH_OUT)/side-by-side $(BENCH_OUT)/window.tsv > bench/results.md
	@echo "Written: bench/results.md"

# The browser build: the SDL2 family built for the web once into a cache outside the tree (keyed by the
# packages' versions), then the game with emscripten into build-web/site/.
WEB_DIR := build-web
WEB_JOBS := $(if $(filter-out 1 2 3,$(JOBS)),4,$(JOBS))
export NODE_PATH := /usr/share/nodejs

web: deps
	@libs=$$(JOBS=$(WEB_JOBS) tools/web/build_sdl_libs.sh | tail -n 1) && \
	  cmake --preset web -DCQ_WEB_LIBS="$$libs" >/dev/null
	@cmake --build --preset web -j $(WEB_JOBS)
	@echo "Built: $(WEB_DIR)/site/"

# Served as a host serves it: precompressed copies, application/wasm, caching (tools/web/serve_site.mjs).
web-run: web
	@node tools/web/serve_site.mjs $(WEB_DIR)/site 8080 127.0.0.1

# playwright-core from npm (the committed lock) into the build tree; it downloads no browser.
web-node: deps
	@command -v npm >/dev/null || { $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq npm; }
	@mkdir -p $(WEB_DIR)/node
	@if ! cmp -s tests/web/package-lock.json $(WEB_DIR)/node/package-lock.json || [ ! -d $(WEB_DIR)/node/node_modules ]; then \
	  cp tests/web/package.json tests/web/package-lock.json $(WEB_DIR)/node/ && \
	  cd $(WEB_DIR)/node && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error; \
	fi

# The browser tests (tests/web/), against the site just built and the desktop build's game.
test-web: web web-node build
	node --test --test-concurrency=1 tests/web/browser.test.mjs tests/web/desktop_match.test.mjs \
	  tests/web/sound.test.mjs tests/web/saving.test.mjs tests/web/access.test.mjs tests/web/gamepad.test.mjs \
	  tests/web/phone_turns_and_drags.test.mjs tests/web/frames_and_loading.test.mjs tests/web/web_app.test.mjs \
	  tests/web/page.test.mjs

# The browser build's budgets (download, first frame, steady frame; medians of 5).
bench-web: web web-node
	node bench/web_budgets.mjs

fuzz: $(addprefix fuzz-,$(FUZZ_TARGETS))

fuzz-build: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))

# Grows a working corpus in build-sanitize/fuzz/corpus/<target> from the committed one; a crash, hang or leak
# lands in build-sanitize/fuzz/artifacts/ and fails the run.
$(addprefix fuzz-,$(FUZZ_TARGETS)): fuzz-%: fuzz-build
	@mkdir -p $(SANITIZE_DIR)/fuzz/corpus/$* $(SANITIZE_DIR)/fuzz/artifacts
	$(SANITIZE_DIR)/fuzz/fuzz-$* -max_total_time=$(or $(FUZZ_SECONDS_$*),$(FUZZ_SECONDS)) -print_final_stats=1 \
	  -max_len=$(or $(FUZZ_MAX_LEN_$*),$(FUZZ_MAX_LEN)) \
	  -rss_limit_mb=2048 -timeout=10 -artifact_prefix=$(SANITIZE_DIR)/fuzz/artifacts/$*- \
	  $(SANITIZE_DIR)/fuzz/corpus/$* fuzz/corpus/$*

clean:
	rm -rf build $(SANITIZE_DIR) $(WEB_DIR)
