# The two commands: `make run` and `make test`. Both install the Debian
# packages that are missing, configure and build with CMake, then run.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
RUN_ARGS ?=

.PHONY: run test test-sanitize test-tsan fuzz build bench bench-readme deps clean install docs web serve-web test-web

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-game.sh $(BUILD) $(RUN_ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The sanitizer builds optimise less and keep only line tables, which builds
# them about twice as fast and still names every frame of a report.
SANITIZE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVEXA_BENCH=OFF

test-sanitize: deps
	cmake -S . -B build-asan $(SANITIZE_FLAGS) -DVEXA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	VEXA_SANITIZED=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

test-tsan: deps
	cmake -S . -B build-tsan $(SANITIZE_FLAGS) -DVEXA_TSAN=ON -DVEXA_WINDOW=OFF -DVEXA_TEST_LABEL=threads
	cmake --build build-tsan -j $(JOBS) --target vexa_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L threads

# libFuzzer targets (tests/fuzz/targets/) built with clang, ASan and UBSan in
# build-fuzz/, each run for FUZZ_SECONDS from its seeds in tests/fuzz/corpus/,
# at most FUZZ_PARALLEL at a time. FUZZ_TARGETS narrows the run to some names.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 3
FUZZ_TARGETS ?=
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
	  -DVEXA_FUZZ=ON -DVEXA_TESTS=OFF -DVEXA_BENCH=OFF -DVEXA_WINDOW=OFF
	cmake --build build-fuzz -j $(JOBS) --target vexa_fuzzers
	scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

# Installs the libraries, headers, assets, tools and CMake package under PREFIX,
# the programs stripped of their debug information.
install: build
	@test -n "$(PREFIX)" || { echo "make install: give PREFIX=DIR"; exit 2; }
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The API reference (doxygen) into build/docs/html/index.html; fails on an
# undocumented public class of the Framework or the services hub.
docs: deps
	scripts/api-docs.sh $(BUILD)/docs

# The game in the browser: the libraries built once from Debian's sources
# (cached under ~/.cache/vexa-web/), then the page into build-web/, one static
# folder for any web server. serve-web serves it on loopback (WEB_PORT);
# test-web runs the unit tests under node and the page in headless Chromium.
WEB_PORT ?= 8080
web: deps
	JOBS=$(JOBS) scripts/web-build.sh

serve-web: web
	node tests/web/site-server.mjs build-web $(WEB_PORT)

test-web: deps
	JOBS=$(JOBS) scripts/test-web.sh

bench: build
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b; done

# The benchmark tables of README.md and bench/README.md measured again and
# written (rows in bench/tables.toml): each program pinned to BENCH_CORES,
# its repetitions interleaved, the JSON kept in $(BUILD)/bench-json/.
# BENCH_PROGRAMS=a,b runs only those programs (the others' last JSON kept).
BENCH_CORES ?= 2
BENCH_PROGRAMS ?=
bench-readme: build
	scripts/bench-tables.py --build $(BUILD) --cores $(BENCH_CORES) --programs "$(BENCH_PROGRAMS)"

clean:
	rm -rf build build-asan build-tsan build-fuzz build-web build-emscripten
