// The game library's anchor: keeps the library non-empty while game files are added.
namespace elves {
int GameLibraryVersion() {
    return 1;
}
}  // namespace elves
