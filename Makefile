# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := BoardLoaderFuzzer PasteHtmlFuzzer ClipboardTextFuzzer DroppedFileFuzzer SettingsFuzzer
# The long reliability runs (`make test` runs a short one of each).
KILLS       ?= 1000
SOAK_JOBS   ?= 10000
SOAK_CYCLES ?= 500
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
# Where `make install` puts the program; DESTDIR stages it below another root.
PREFIX     ?= /usr/local

.PHONY: deps build run test test-asan test-e2e demo screenshots bench fuzz kill-saves soak soak-x11 install deb format check-format check-platform check-layers clean

deps:
	@./scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run

test: build check-format check-platform check-layers
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-e2e: build
	@cd $(BUILD) && ctest --output-on-failure -L e2e

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORA_SANITIZE=ON -DVELLORA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

# The readers of outside data under libFuzzer (clang, ASan, UBSan), each for FUZZ_SECONDS on a
# copy of its seed corpus; fails on a crash, leak, timeout or running out of memory.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELLORA_FUZZ=ON -DBUILD_TESTING=OFF -DVELLORA_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@./scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# A large PrintBoard saved and appended to, killed KILLS times at random; see docs/reliability.md.
kill-saves: build
	@cmake --build $(BUILD) --target board-save-driver
	@nice -n 10 ./scripts/kill-saves $(BUILD)/tests/reliability/board-save-driver $(KILLS)

# SOAK_JOBS jobs of every kind on the simulated desktop in virtual time, under the sanitizers.
soak: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORA_SANITIZE=ON -DVELLORA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target soak_tests
	@VELLORA_SOAK_JOBS=$(SOAK_JOBS) QT_QPA_PLATFORM=offscreen nice -n 10 \
	  $(ASAN_BUILD)/tests/reliability/soak_tests --gtest_brief=1

# SOAK_CYCLES No Stamp prints from a real editor on a private X server.
soak-x11: build
	@cmake --build $(BUILD) --target e2e_tests
	@VELLORA_SOAK_CYCLES=$(SOAK_CYCLES) nice -n 10 $(BUILD)/tests/e2e/e2e_tests \
	  --gtest_filter='NoStampSoak.*' --gtest_brief=1

demo: build
	@./scripts/demo

# The README's pictures in docs/screenshots: the windows drawn offscreen, and the first page of
# the demo's real print.
screenshots: build
	@cmake --build $(BUILD) --target vellora-screenshots
	@SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen $(BUILD)/tests/vellora-screenshots >/dev/null
	@VELLORA_BIN=$(BUILD)/Vellora/vellora ./scripts/demo >/dev/null
	@cp demo-out/printed-page.png docs/screenshots/

bench: build
	@./scripts/bench

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package (installing under /usr) lands in $(BUILD)/.
deb: build
	@cd $(BUILD) && cpack -G DEB

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format:
	@./scripts/check-format

check-platform:
	@./scripts/check-platform

check-layers:
	@./scripts/check-layers

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) demo-out
