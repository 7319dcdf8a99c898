"""The demo content pipeline: builds the client's demo installation from the
area descriptions in tools/content/areas (see README.md)."""
