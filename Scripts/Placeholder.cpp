// Keeps the game library buildable until its first source lands; delete it then.
