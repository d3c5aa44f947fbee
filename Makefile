# Front door. Every target installs what it needs first (scripts/install-deps.sh is quiet
# when everything is there), then builds what it needs.
#   make run      build the program alone and start it under Wine on this X display, from
#                 the user's data folder (${XDG_DATA_HOME:-~/.local/share}/Vellora2)
#   make install  the same copy there and a desktop launcher for it
#   make uninstall  the launcher, its icons and start scripts again; the album's pages stay
#   make test     every test: native (ASan/UBSan), Windows under Wine, end to end
#   make fuzz     every fuzz target for FUZZ_SECONDS each (default 180), on at most half the
#                 cores (FUZZ_JOBS to use fewer; FUZZ_RUNS=N also stops each after N executions;
#                 FUZZ_TARGETS to run only some)
#   make soak     a long seeded random run of the real program (SOAK_ACTIONS, SOAK_SEED)
#   make dist     dist/Vellora2/, dist/Vellora2.zip and dist/Vellora2-setup.exe for Windows
#                 users (the program alone)
#   make preview  build/preview.png: every generated asset on one sheet
#   make bench    release build of the benchmarks; one table of ratios to same-run baselines
#   make screenshots  docs/*.png for README.md, from the real program under Wine and Xvfb
#   make clean
# Each build tree (native, fuzzers, bench, win) is defined once, in CMakePresets.json, and
# configured through scripts/configure.sh.
MAKEFLAGS += --no-print-directory
B       := build
JOBS    ?= $(shell nproc)
ASSETS  := $(CURDIR)/$(B)/assets
FUZZ_SECONDS ?= 180
FUZZ_JOBS    ?= 0
FUZZ_RUNS    ?= 0
FUZZ_TARGETS ?=
# The groups of scripts/install-deps.sh: everything, unless a target needs less.
DEPS    ?= build assets run launcher package test

.PHONY: all deps assets native win program test fuzz soak run install uninstall dist preview bench screenshots clean
all: win

deps:
	@scripts/install-deps.sh $(DEPS)

assets: deps
	@scripts/assets.sh "$(CURDIR)/$(B)/tools" "$(ASSETS)" $(JOBS)

native: assets
	@scripts/configure.sh native "$(CURDIR)/$(B)"
	@cmake --build $(B)/native -j$(JOBS)

win: assets
	@scripts/configure.sh win "$(CURDIR)/$(B)"
	@cmake --build $(B)/win -j$(JOBS)

# Vellora2.exe without the tests: what running and installing need.
program: assets
	@scripts/configure.sh win "$(CURDIR)/$(B)"
	@cmake --build $(B)/win -j$(JOBS) --target Vellora2

test: native win
	@scripts/test.sh "$(CURDIR)/$(B)" $(JOBS)

# The fuzz targets in a tree of their own, with the same sanitizers as build/native but
# optimised (-O1, asserts kept): unoptimised, the readers and the standard algorithms under the
# coverage hooks run two to three times slower, and long runs are what this target is for.
fuzz: assets
	@scripts/configure.sh fuzzers "$(CURDIR)/$(B)"
	@cmake --build $(B)/fuzzers -j$(JOBS) --target fuzzers
	@scripts/fuzz.sh "$(CURDIR)/$(B)" "$(CURDIR)" $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_RUNS) $(FUZZ_TARGETS)

soak: win
	@scripts/soak.sh "$(CURDIR)/$(B)"

# No prerequisites: run.sh looks for a display before it builds anything.
run:
	@scripts/run.sh "$(CURDIR)/$(B)" $(JOBS)

install:
	@scripts/run.sh --install "$(CURDIR)/$(B)" $(JOBS)

uninstall:
	@scripts/uninstall.sh

# Like run, one line a stage: dist.sh builds what it packs.
dist:
	@scripts/dist.sh --build "$(CURDIR)/$(B)" "$(CURDIR)/dist" $(JOBS)

bench: assets
	@scripts/bench.sh "$(CURDIR)/$(B)" $(JOBS)

preview: assets
	@scripts/preview.sh "$(CURDIR)/$(B)"

screenshots: win
	@scripts/python.sh scripts/screenshots.py "$(CURDIR)/$(B)" "$(CURDIR)/docs"

clean:
	rm -rf $(B) dist
