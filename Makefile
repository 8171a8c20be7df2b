# The two entry points: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
RUN_ARGS ?= --locations content/walk_city_centre.fixes

WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# emscripten's optimiser needs acorn, which Debian keeps here.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: setup build build-asan run test test-normal test-asan bench monkey fuzz format clean package
.PHONY: setup-web web serve-web test-web bench-web

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

$(ASAN_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCALVESSA_SANITIZE=ON >/dev/null

build: setup $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN_BUILD)/CMakeCache.txt
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found. Run the app headless:"; \
	  echo "  $(BUILD)/calvessa --headless --frames 30 --screenshot out.png"; \
	  echo "or in a virtual window:"; \
	  echo "  xvfb-run -s '-screen 0 640x960x24' make run"; \
	  exit 1; \
	fi
	@$(BUILD)/calvessa --resources $(BUILD)/resources $(RUN_ARGS)

test-normal: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan

# A Debian package of the installed layout (cmake/Install.cmake, under /usr), checked: its
# contents stay under /usr and lintian finds no error. Install it with
# `apt-get install ./$(BUILD)/package/calvessa-lumivar_*_amd64.deb`.
package: build
	@rm -rf $(BUILD)/package
	@cd $(BUILD) && cpack -B $(abspath $(BUILD))/package >/dev/null
	@rm -rf $(BUILD)/package/_CPack_Packages
	@scripts/check-package.sh $(BUILD)/package/calvessa-lumivar_*.deb
	@echo "The package is $$(ls $(BUILD)/package/*.deb)"

# Every benchmark program in turn, each writing its results as JSON, then one table of the
# figures beside their floors and budgets (also in $(BUILD)/bench-results/table.txt).
bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@rm -rf $(BUILD)/bench-results && mkdir -p $(BUILD)/bench-results
	@for b in $$(find $(BUILD)/bench -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do \
	  echo "== $$b"; $$b --benchmark_out=$(BUILD)/bench-results/$$(basename $$b).json \
	    --benchmark_out_format=json || exit 1; done
	@echo; $(BUILD)/bench/report/benchmark_table $(BUILD)/bench-results/*.json \
	  | tee $(BUILD)/bench-results/table.txt

# The long checks, in the sanitizer build: the monkey over the whole app, and the fuzzers.
MONKEY_EVENTS ?= 100000
MONKEY_SEEDS ?= 1,2,3,4
MONKEY_ARGS ?=
monkey: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(ASAN_BUILD)/tests/monkey/long_monkey --events $(MONKEY_EVENTS) --seeds $(MONKEY_SEEDS) \
	  $(MONKEY_ARGS)

# libFuzzer needs clang: a tree of its own, building only the fuzzers. Each runs for
# FUZZ_SECONDS on its seeds and what it found before; a crash stops with the input saved as
# $(FUZZ_BUILD)/<fuzzer>-crash-*, to be made a test case.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS = fuzz_text_fold fuzz_read_table fuzz_scenario fuzz_picture_header
$(FUZZ_BUILD)/CMakeCache.txt:
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVESSA_FUZZ=ON >/dev/null

fuzz: setup
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang with libFuzzer: apt-get install clang"; exit 1; }
	@$(MAKE) --no-print-directory $(FUZZ_BUILD)/CMakeCache.txt
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@for f in $(FUZZERS); do \
	  echo "== $$f ($(FUZZ_SECONDS) s)"; mkdir -p $(FUZZ_BUILD)/corpus/$$f; \
	  if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(FUZZ_BUILD)/fuzz/$$f \
	      -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -print_final_stats=1 \
	      -artifact_prefix=$(FUZZ_BUILD)/$$f- $(FUZZ_BUILD)/corpus/$$f fuzz/seeds/$$f \
	      > $(FUZZ_BUILD)/$$f.log 2>&1; then \
	    grep -E "DONE|stat::number_of_executed_units" $(FUZZ_BUILD)/$$f.log; \
	  else tail -40 $(FUZZ_BUILD)/$$f.log; exit 1; fi; done

# The browser build; none of it is part of `make run` or `make test`.
setup-web:
	@scripts/web/setup.sh
	@$(WEB_ENV) scripts/web/build-deps.sh $(WEB_BUILD)/prefix $(JOBS)

$(WEB_BUILD)/cmake/CMakeCache.txt:
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)/cmake -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) \
	  -DCALVESSA_WEB_PREFIX=$(abspath $(WEB_BUILD))/prefix \
	  -DCALVESSA_WEB_DIST=$(abspath $(WEB_BUILD))/dist \
	  -DCALVESSA_NATIVE_RESOURCES=$(abspath $(BUILD))/resources >/dev/null

# The page packs the resource tree of the native build, so that is built first.
web: setup setup-web $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target resources calvessa
	@$(MAKE) --no-print-directory $(WEB_BUILD)/cmake/CMakeCache.txt
	@$(WEB_ENV) cmake --build $(WEB_BUILD)/cmake -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/dist/"

serve-web: web
	@scripts/web/serve.py $(WEB_BUILD)/dist $(WEB_PORT)

test-web: web
	@scripts/web/test-web.py $(WEB_BUILD)/dist $(BUILD)/calvessa tests/web $(WEB_BUILD)/test-output

# The page's figures beside their budgets (also in $(WEB_BUILD)/bench-results/table.txt).
bench-web: web
	@scripts/web/bench-web.py $(WEB_BUILD)/dist $(WEB_BUILD)/bench-results

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)/cmake $(WEB_BUILD)/dist
