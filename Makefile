# The two commands of the README, around CMake:
#   make run    build the programs, write the sample league into the build tree, open gamesheet on it
#   make test   build and run every test, in a normal build and in a sanitizer build
# and beside them make run-rostercard and make run-pennantbook, which open the other two programs
# on the same sample league.
JOBS ?= $(shell nproc)
# The sample league goes into the build tree, never into the sources; the programs are run from
# there so that they find its basesave/ below the current directory.
SAMPLE := build/sample

.PHONY: deps build build-asan sample run run-rostercard run-pennantbook test clean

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

# Written afresh every time (it takes a moment): the same seed gives the same league.
sample: build
	build/bin/make_sample_league $(SAMPLE)

run: sample
	cd $(SAMPLE) && ../bin/gamesheet

run-rostercard: sample
	cd $(SAMPLE) && ../bin/rostercard

run-pennantbook: sample
	cd $(SAMPLE) && ../bin/pennantbook

clean:
	rm -rf build build-asan
