#include "banner.h"

#include "console/console.h"
#include "texts/dialogue.h"

void printBanner() { printText(texts::kBanner); }

void printMenu() { printText(texts::kMenu); }

void showInfo() {
  printText(texts::kInfo);
  pauseOrEscape();
}
