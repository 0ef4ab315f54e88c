# The two commands of the README, around CMake:
#   make run    build the programs, write the sample league into the build tree, open gamesheet on it
#   make test   build and run every test, in a normal build and in a sanitizer build
# and beside them make run-rostercard and make run-pennantbook, which open the other two programs
# on the same sample league, and make check-builds, which builds the tree in the other
# configurations CI keeps clean (g++ Release, g++ with Debian's packaging flags).
#
# These are developer builds: compiler warnings are errors here (a plain cmake configure leaves
# them warnings).
JOBS ?= $(shell nproc)
STRICT := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# The sample league goes into the build tree, never into the sources; the programs are run from
# there so that they find its basesave/ below the current directory.
SAMPLE := build/sample

.PHONY: deps test-deps programs build build-asan build-release build-debian check-builds sample run \
        run-rostercard run-pennantbook test clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --tests

# Just the programs and the sample league tool. A build directory that `make test` configured
# keeps its tests; a new one is configured without them, so nothing else is needed or built.
programs: deps
	@[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF $(STRICT)
	cmake --build build -j $(JOBS) --target programs

build: test-deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(STRICT)
	cmake --build build -j $(JOBS)

build-asan: test-deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVIEWERS_SANITIZE=ON -DVIEWERS_FUZZ=ON $(STRICT)
	cmake --build build-asan -j $(JOBS)

build-release: test-deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ $(STRICT)
	cmake --build build-release -j $(JOBS)

# Debian's compiler and linker flags as a package build gets them (_FORTIFY_SOURCE, the stack
# protector, -Werror=format-security, relro), with no build type of ours on top.
build-debian: test-deps
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B build-debian -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=g++ $(STRICT)
	cmake --build build-debian -j $(JOBS)

check-builds: build-release build-debian

test: build build-asan
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# Written afresh every time (it takes a moment): the same seed gives the same league.
sample: programs
	build/bin/make_sample_league $(SAMPLE)

run: sample
	cd $(SAMPLE) && ../bin/gamesheet

run-rostercard: sample
	cd $(SAMPLE) && ../bin/rostercard

run-pennantbook: sample
	cd $(SAMPLE) && ../bin/pennantbook

clean:
	rm -rf build build-asan build-release build-debian build-fuzz build-bench

# make fuzz [FUZZ_SECONDS=600] [FUZZ_WORKERS=n]: every libFuzzer target for FUZZ_SECONDS, all at
# once, the machine's cores shared out among them (or FUZZ_WORKERS workers each), in build-fuzz:
# clang with the sanitizers at -O2, several times faster than build-asan's Debug build. The
# corpora stay in build-fuzz/fuzz-runs/<target>/ from run to run; it prints per target the
# executions and any finding, and fails if there is one (fuzz/run_fuzzers tells the rest).
FUZZ_SECONDS ?= 600
FUZZ_WORKERS ?=
.PHONY: fuzz
fuzz: test-deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVIEWERS_SANITIZE=ON -DVIEWERS_FUZZ=ON $(STRICT)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	fuzz/run_fuzzers build-fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS)

# make bench: every Google Benchmark suite (build-bench/bin/*_bench), one after another so that
# they do not compete for the machine, in a Release build of their own. Each cost is reported
# beside its floor in the same run; the absolute figures depend on the machine and its load.
.PHONY: bench
bench: test-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release $(STRICT)
	cmake --build build-bench -j $(JOBS) --target benchmarks
	@for b in build-bench/bin/*_bench; do \
	  [ -x "$$b" ] || { echo "no benchmarks were built (Google Benchmark missing?)"; exit 1; }; \
	  echo "== $$b"; "$$b" || exit 1; \
	done
