# Sourced from the checkout's root by every script that builds. Paths below the checkout are hashed
# relative to it, so another clone of the tree (a worktree, CI's fresh clone) reuses the objects
# this one compiled instead of compiling them again.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
