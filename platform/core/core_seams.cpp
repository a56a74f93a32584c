/*
 * Keeps the one installed CoreSeams pointer and aborts the program if it is asked for before
 * InstallCoreSeams has set it.
 */
#include "platform/core/core_seams.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace platform {

static CoreSeams* current = nullptr;

CoreSeams& coreSeams() {
  if (!current) {
    std::fprintf(stderr, "no seams installed: a die, message or beep has nowhere to go\n");
    std::abort();
  }
  return *current;
}

void InstallCoreSeams(CoreSeams* s) {
  current = s;
}

int RandomDie() {
  static std::mt19937 gen{std::random_device{}()};
  // Both bounds are included.
  return std::uniform_int_distribution<int>(1, 6)(gen);
}

}  // namespace platform
