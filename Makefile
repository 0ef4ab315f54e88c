# The two commands of the README, around CMake:
#   make run    build the programs, write the sample league into the build tree, open gamesheet on it
#   make test   build and run every test, in a normal build and in a sanitizer build
JOBS ?= $(shell nproc)

.PHONY: deps build build-asan run test clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

build-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVIEWERS_SANITIZE=ON -DVIEWERS_FUZZ=ON
	cmake --build build-asan -j $(JOBS)

test: build build-asan
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

run: build
	@echo "the sample league comes with its generator; until then run a program in a directory with basesave/"

clean:
	rm -rf build build-asan
