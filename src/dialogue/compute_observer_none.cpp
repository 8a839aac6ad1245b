#include "compute_observer.h"

// A console shows only the result pages; nothing else looks at a computation.
void computationShown(const JointInput&, const JointResults&, int) {}
