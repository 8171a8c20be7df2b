# The two entry points: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
RUN_ARGS ?= --locations content/walk_city_centre.fixes

.PHONY: setup build build-asan run test test-normal test-asan bench monkey fuzz format clean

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

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@for b in $$(find $(BUILD)/bench -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do \
	  echo "== $$b"; $$b; done

# The long checks, in the sanitizer build: the monkey over the whole app, and the fuzzers.
MONKEY_EVENTS ?= 100000
MONKEY_SEEDS ?= 1,2,3,4
monkey: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(ASAN_BUILD)/tests/monkey/long_monkey --events $(MONKEY_EVENTS) --seeds $(MONKEY_SEEDS)

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
