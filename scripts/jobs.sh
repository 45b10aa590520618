# Sourced by the scripts: FELQUIST_JOBS is how many jobs a build runs at once, every core by
# default. A value that is not a positive number is refused rather than handed to make.
FELQUIST_JOBS=${FELQUIST_JOBS:-$(nproc)}
if ! [[ $FELQUIST_JOBS =~ ^[1-9][0-9]*$ ]]; then
  echo "FELQUIST_JOBS must be a positive number of jobs, not \"$FELQUIST_JOBS\"" >&2
  exit 2
fi
export FELQUIST_JOBS
