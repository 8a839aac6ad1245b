#include "program_exit.h"

#include <sys/wait.h>

#include <cstring>

namespace support {

Exit exitFromWaitStatus(int waitStatus) {
  Exit e;
  if (WIFSIGNALED(waitStatus)) {
    e.signaled = true;
    e.status = WTERMSIG(waitStatus);
  } else {
    e.status = WEXITSTATUS(waitStatus);
  }
  return e;
}

bool operator==(const Exit& a, const Exit& b) {
  return a.signaled == b.signaled && a.status == b.status;
}

std::string describeExit(const Exit& e) {
  if (e.signaled) {
    return "ended by signal " + std::to_string(e.status) + " (" + ::strsignal(e.status) + ")";
  }
  return "exit status " + std::to_string(e.status);
}

}  // namespace support
