# make run   - install what is missing, build, and start the game in a window
# make test  - install what is missing, build, and run every test
# make build - configure and build only (the game lands in build/)
# make bench - build and run the benchmarks

PACKAGES := build-essential cmake pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev rapidjson-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth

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

bench: build
	./build/bench/cq-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf build
