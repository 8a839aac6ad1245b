#pragma once

// How a program under test ended, however its platform tells it.

#include <string>

namespace support {

struct Exit {
  bool signaled = false;
  int status = 0;  // the exit status, or the signal that ended it
};
Exit exitFromWaitStatus(int waitStatus);
bool operator==(const Exit& a, const Exit& b);
// "exit status 1", "ended by signal 2 (Interrupt)".
std::string describeExit(const Exit& e);

}  // namespace support
