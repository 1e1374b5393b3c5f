# Two commands matter on a fresh Debian machine:
#   make run    installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test (plain, sanitized, fuzz)
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
ARGS ?=

.PHONY: run test deps build test-plain test-sanitize fuzz bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build/plain $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/plain -j $(JOBS)

run: build
	./build/plain/kardovane $(ARGS)

test: deps
	$(MAKE) test-plain
	$(MAKE) test-sanitize
	$(MAKE) fuzz

test-plain: build
	ctest --test-dir build/plain --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B build/sanitize $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKARDOVANE_SANITIZE=ON
	cmake --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARDOVANE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	./scripts/run-fuzz.sh build/fuzz

bench: build
	for b in $$(find build/plain/bench -type f -name 'bench_*' -perm -u+x | sort); do $$b; done

clean:
	rm -rf build
