#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/setup.sh"

install_missing "${run_packages[@]}" "${test_packages[@]}"
build_project -DBUILD_TESTING=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
