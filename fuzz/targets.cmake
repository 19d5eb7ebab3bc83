# name                 libraries
