# make run   - install what is needed, build, start the program
# make test  - install what is needed, build, run every test
# make bench - build and run the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/stockle

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DSTOCKLE_TESTS=OFF -DSTOCKLE_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS) --target stockle_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)-bench/bench/stockle_bench

fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DSTOCKLE_TESTS=OFF -DSTOCKLE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@echo "fuzz targets are in $(BUILD)-fuzz/fuzz/"

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
