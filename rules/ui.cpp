#include "rules/ui.h"

namespace Module1 {

UI& ui() {
  static UI u;
  return u;
}

}  // namespace Module1
