#pragma once

void printBanner();
void printMenu();

// Key i: the info line, then a pause whose key is ignored.
void showInfo();
