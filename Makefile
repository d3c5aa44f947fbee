# Front door. Every target installs what it needs first (scripts/install-deps.sh is quiet
# when everything is there), then builds what it needs.
#   make run      build and start Vellora 2 under Wine on this X display
#   make test     every test: native (ASan/UBSan), Windows under Wine, end to end
#   make dist     dist/Vellora2/ and dist/Vellora2.zip for Windows users
#   make preview  build/preview.png: every generated asset on one sheet
#   make clean
MAKEFLAGS += --no-print-directory
B       := build
JOBS    ?= $(shell nproc)
ASSETS  := $(CURDIR)/$(B)/assets

.PHONY: all deps assets native win test run dist preview clean
all: win

deps:
	@scripts/install-deps.sh

assets: deps
	@scripts/assets.sh "$(CURDIR)/$(B)/tools" "$(ASSETS)" $(JOBS)

native: assets
	@cmake -S . -B $(B)/native -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELLORA_SANITIZE=ON -DVELLORA_ASSET_DIR="$(ASSETS)" >/dev/null
	@cmake --build $(B)/native -j$(JOBS)

win: assets
	@cmake -S . -B $(B)/win -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DVELLORA_ASSET_DIR="$(ASSETS)" >/dev/null
	@cmake --build $(B)/win -j$(JOBS)

test: native win
	@scripts/test.sh "$(CURDIR)/$(B)" $(JOBS)

run: win
	@scripts/run.sh "$(CURDIR)/$(B)"

dist: win
	@scripts/dist.sh "$(CURDIR)/$(B)" "$(CURDIR)/dist"

preview: assets
	@scripts/preview.sh "$(CURDIR)/$(B)"

clean:
	rm -rf $(B) dist
