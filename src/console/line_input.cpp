#include "line_input.h"

#include <unistd.h>

#include "line_channel.h"
#include "output.h"

namespace {

// Constant-initialised, so start-up runs no code for them.
constinit FdByteSource standardInputBytes(STDIN_FILENO);
constinit LineChannel standardInput(standardInputBytes);

}  // namespace

void readDouble(double& field) { standardInput.readDouble(field); }

void readInt(int& field) { standardInput.readInt(field); }

void readIntInRange(std::string_view prompt, int& field, int lo, int hi) {
  standardInput.readIntInRange(prompt, field, lo, hi, printText);
}
