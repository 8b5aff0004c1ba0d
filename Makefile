# The front door. Each target installs the packages that it lacks, then calls a CMake preset.

JOBS ?= $(shell nproc)

BUILD_PACKAGES := g++ cmake ninja-build libboost-dev libexpat1-dev libbenchmark-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libgmock-dev
LINT_PACKAGES := $(TEST_PACKAGES) clang-format clang-tidy
CLANG_PACKAGES := $(BUILD_PACKAGES) clang-14
FUZZ_PACKAGES := $(CLANG_PACKAGES) libclang-rt-14-dev

DEMO_FILES := examples/models/cruise-control-1.xml examples/models/cruise-control-2.xml
INSTALL_CHECK := $(CURDIR)/build/install-check

SOURCES = $(shell find $(wildcard platform src examples tests bench fuzz) -name '*.h' -o -name '*.cpp' -o -name '*.tpp')

# $(call build,PRESET,PACKAGES)
define build
	@cmake/install-packages $(2)
	cmake --preset $(1) --log-level=WARNING
	cmake --build --preset $(1) -j $(JOBS)
endef

# How long `make fuzz` runs each target, and what else it passes to libFuzzer.
FUZZ_SECONDS ?= 600
FUZZ_FLAGS ?=
FUZZ_TARGETS := model-file operations

.PHONY: release test tsan lint format clean demo bench install-check clang-check fuzz
.NOTPARALLEL:

release:
	$(call build,release,$(BUILD_PACKAGES))

# Compares the two example dictionaries. They differ, so the example's status 1 is success here.
demo:
	$(call build,release,$(BUILD_PACKAGES))
	@echo '$$ compare-models $(DEMO_FILES)'
	@build/release/bin/compare-models $(DEMO_FILES) || [ $$? -eq 1 ]

# Writes its inputs (about 500 MB) to the temporary folder, then prints each figure beside its goal. Besides
# comparisons within its own process, it runs compare-models and bench-floor on them as whole processes.
bench:
	$(call build,release,$(BUILD_PACKAGES))
	build/release/bin/bench-comparison

# Installs the release build under build/install-check/prefix, checks that the installed headers include only
# installed ones, then builds the consumer in examples/consumer against that prefix alone and runs it on the
# example dictionaries. They differ, so it must exit with 1, and print what the README says it prints.
install-check:
	$(call build,release,$(BUILD_PACKAGES))
	rm -rf $(INSTALL_CHECK) && mkdir -p $(INSTALL_CHECK)
	cmake --install build/release --prefix $(INSTALL_CHECK)/prefix > $(INSTALL_CHECK)/install.log
	cmake -D INCLUDE_DIR=$(INSTALL_CHECK)/prefix/include/DictComparison -P cmake/CheckInstalledHeaders.cmake
	cmake -S examples/consumer -B $(INSTALL_CHECK)/consumer -G Ninja --log-level=WARNING \
	  -D CMAKE_BUILD_TYPE=Release -D CMAKE_PREFIX_PATH=$(INSTALL_CHECK)/prefix -D CMAKE_CXX_FLAGS='-Wall -Wextra -Werror'
	cmake --build $(INSTALL_CHECK)/consumer -j $(JOBS)
	$(INSTALL_CHECK)/consumer/list-differences $(DEMO_FILES) > $(INSTALL_CHECK)/printed.txt; [ $$? -eq 1 ]
	awk 'taking && /^    / { print substr($$0, 5); next } taking && started { exit } taking { started = 1; next } \
	  /^On the two example dictionaries it prints/ { taking = 1 }' README.md | \
	  diff -u --label "README.md" --label "list-differences" - $(INSTALL_CHECK)/printed.txt

test:
	$(call build,sanitize,$(TEST_PACKAGES))
	ctest --preset sanitize -j $(JOBS)

# Only the programs whose tests run threads, under ThreadSanitizer; the first race ends the run.
tsan:
	$(call build,tsan,$(TEST_PACKAGES))
	TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/framework_threads_tests
	TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/comparison_threads_tests

# Builds compare-models with clang as well and checks that it prints what the gcc build prints for the
# example dictionaries: a construct that the two compilers read differently shows here, as one did once
# (every builder silently ignored its values under clang).
clang-check:
	$(call build,release,$(BUILD_PACKAGES))
	$(call build,clang,$(CLANG_PACKAGES))
	build/release/bin/compare-models $(DEMO_FILES) > build/clang/demo-gcc.txt || [ $$? -eq 1 ]
	build/clang/bin/compare-models $(DEMO_FILES) > build/clang/demo-clang.txt || [ $$? -eq 1 ]
	diff build/clang/demo-gcc.txt build/clang/demo-clang.txt

# Runs each target in turn on its own growing corpus in build/fuzz/corpus/, seeded from the repository.
# An input that fails is kept in build/fuzz/findings/, and the run stops there.
fuzz:
	$(call build,fuzz,$(FUZZ_PACKAGES))
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$target build/fuzz/findings/$$target || exit 1; \
	  dict=; [ ! -f fuzz/$$target.dict ] || dict=-dict=fuzz/$$target.dict; \
	  seeds=fuzz/corpus/$$target; [ $$target != model-file ] || seeds="$$seeds examples/models"; \
	  echo "== fuzz-$$target for $(FUZZ_SECONDS) s"; \
	  build/fuzz/bin/fuzz-$$target -max_total_time=$(FUZZ_SECONDS) -timeout=30 -max_len=4096 -len_control=10 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/findings/$$target/ $$dict $(FUZZ_FLAGS) \
	    build/fuzz/corpus/$$target $$seeds || exit 1; \
	done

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
