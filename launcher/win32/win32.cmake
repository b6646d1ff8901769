# The Windows program (below).
