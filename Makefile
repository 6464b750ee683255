# Front door for newcomers: `make run` builds and starts the program,
# `make test` builds everything with sanitizers and runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz

.PHONY: deps run build test bench fuzz format clean

deps:
	@sh scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRW_BUILD_TESTS=OFF

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/src/rw6810pn $(ARGS)

$(TEST_DIR)/build.ninja:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRW_SANITIZE=ON -DRW_BUILD_BENCH=OFF

test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: build
	@RW_WITH_BENCH=1 sh scripts/install-deps.sh
	$(RELEASE_DIR)/bench/rw_bench
	QT_QPA_PLATFORM=offscreen $(RELEASE_DIR)/bench/rw_grid_bench
	sh bench/startup.sh $(RELEASE_DIR)
	sh bench/print_bench.sh $(RELEASE_DIR)

fuzz:
	@RW_WITH_FUZZ=1 sh scripts/install-deps.sh
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRW_FUZZ=ON \
	    -DRW_BUILD_GUI=OFF -DRW_BUILD_TESTS=OFF -DRW_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
