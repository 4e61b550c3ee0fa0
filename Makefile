# The two commands of the README: `make play` and `make test`. Both install what is missing first.
PACKAGES := g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev nlohmann-json3-dev libssl-dev locales libcurl4-openssl-dev libzip-dev libstb-dev libcpp-httplib-dev zip zlib1g-dev pkg-config libsdl2-dev xvfb xauth fonts-dejavu-core libgl-dev libgl1-mesa-dri
LOCALES  := de_DE.UTF-8
JOBS     := $(shell nproc 2>/dev/null || echo 4)
BUILD    := build/release
ASAN     := build/asan
ARGS     ?=

.PHONY: play test test-asan bench build build-asan deps clean

# The build's progress in a line, the compiler's words in build/play.log (shown when it fails),
# then the game: in its window when a display is there, else played by the autopilot with its live account.
play: deps
	@mkdir -p build; printf 'Building the game:'
	@{ cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build $(BUILD) -j$(JOBS) --target mma; } \
	  > build/play.log 2>&1 || { echo ' failed; the end of build/play.log:'; tail -30 build/play.log; exit 1; }
	@grep -o '^\[ *[0-9]*%\]' build/play.log | tr -d '[ %]' | awk '$$1 >= n { printf " %d%%", $$1; n = $$1 + 20 }'; echo ' done.'
	$(BUILD)/app/mma --quiet $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMMA_SANITIZE=ON -DMMA_BENCH=OFF
	cmake --build $(ASAN) -j$(JOBS)

# Installs only what is missing; without root it prints the one line to run.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi
	@for l in $(LOCALES); do \
	  norm=$$(echo $$l | sed 's/UTF-8/utf8/'); \
	  if ! locale -a 2>/dev/null | grep -qx "$$norm"; then \
	    if [ "$$(id -u)" = 0 ]; then \
	      sed -i "s/^# *$$l/$$l/" /etc/locale.gen; grep -q "^$$l" /etc/locale.gen || echo "$$l UTF-8" >> /etc/locale.gen; \
	      locale-gen >/dev/null; \
	    else \
	      echo "Locale $$l is missing (tests that need it are skipped). Run: sudo locale-gen $$l"; \
	    fi; \
	  fi; \
	done

clean:
	rm -rf build
