# The front door. Each target installs the packages that it lacks, then calls a CMake preset.

JOBS ?= $(shell nproc)

BUILD_PACKAGES := g++ cmake ninja-build libboost-dev libexpat1-dev libbenchmark-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libgmock-dev
LINT_PACKAGES := $(TEST_PACKAGES) clang-format clang-tidy

DEMO_FILES := examples/models/cruise-control-1.xml examples/models/cruise-control-2.xml

SOURCES = $(shell find $(wildcard platform src examples tests bench fuzz) -name '*.h' -o -name '*.cpp' -o -name '*.tpp')

# $(call build,PRESET,PACKAGES)
define build
	@cmake/install-packages $(2)
	cmake --preset $(1) --log-level=WARNING
	cmake --build --preset $(1) -j $(JOBS)
endef

.PHONY: release test tsan lint format clean demo bench
.NOTPARALLEL:

release:
	$(call build,release,$(BUILD_PACKAGES))

# Compares the two example dictionaries. They differ, so the example's status 1 is success here.
demo:
	$(call build,release,$(BUILD_PACKAGES))
	@echo '$$ compare-models $(DEMO_FILES)'
	@build/release/bin/compare-models $(DEMO_FILES) || [ $$? -eq 1 ]

# Writes its inputs (about 300 MB) to the temporary folder, then prints each figure beside its goal.
bench:
	$(call build,release,$(BUILD_PACKAGES))
	build/release/bin/bench-comparison

test:
	$(call build,sanitize,$(TEST_PACKAGES))
	ctest --preset sanitize -j $(JOBS)

# Only the programs whose tests run threads, under ThreadSanitizer; the first race ends the run.
tsan:
	$(call build,tsan,$(TEST_PACKAGES))
	TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/framework_threads_tests
	TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/comparison_threads_tests

lint:
	@cmake/install-packages $(LINT_PACKAGES)
	@clang-format --dry-run --Werror $(SOURCES)
	cmake --preset debug --log-level=WARNING
	run-clang-tidy -quiet -j $(JOBS) -p build/debug '^$(CURDIR)/(platform|src|examples)/'

format:
	@cmake/install-packages clang-format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
