// Linked with one game subsystem's whole archive and the layers it may use: the
// program links only if the subsystem calls nothing outside them.
int main() {
    return 0;
}
