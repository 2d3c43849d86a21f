// The gostop program: starts one client.
#include <iostream>

int main() {
  std::cout << "gostop: the client is being built; the login screen, lobby and game are not there yet.\n";
  return 0;
}
