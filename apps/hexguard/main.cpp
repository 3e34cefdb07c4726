// Hexguard executable: parses the command line and runs the game loop.
int main() { return 0; }
