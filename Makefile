# make run   - install what is missing, build, and start the game in a window
# make test  - install what is missing, build, and run every test
# make build - configure and build only (the game lands in build/)
# make bench - build and run the benchmarks; writes bench/results.md

PACKAGES := build-essential cmake pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth valgrind python3

PRESET := $(if $(CI),ci,default)
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test bench clean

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

# The Google Benchmark suite (medians of 5 runs), the instructions of steady frames under callgrind, and
# each side-by-side script bench/*_side_by_side.sh (run as SCRIPT BUILD_DIR OUT_DIR, leaving table rows
# in OUT_DIR/*.md), all in one table.
BENCH_OUT := build/bench
bench: build
	./build/bench/cq-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_OUT)/results.json --benchmark_out_format=json
	bench/frame_instructions.sh build > $(BENCH_OUT)/instructions.tsv
	rm -rf $(BENCH_OUT)/side-by-side && mkdir -p $(BENCH_OUT)/side-by-side
	for script in bench/*_side_by_side.sh; do \
	  if [ -e "$$script" ]; then "$$script" build $(BENCH_OUT)/side-by-side || exit 1; fi; \
	done
	python3 bench/write_results.py $(BENCH_OUT)/results.json $(BENCH_OUT)/instructions.tsv \
	  $(BENCH_OUT)/side-by-side > bench/results.md
	@echo "Written: bench/results.md"

clean:
	rm -rf build
