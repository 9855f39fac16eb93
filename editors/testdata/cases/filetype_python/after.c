import re


############################################################
## Purpose   : Splits the text into words.                ##
## Arguments : text  : the text to split                  ##
##             strict  : fail on an empty text            ##
##                                                        ##
############################################################
def parse(self, text,
          strict=False):
    return re.split(r"\s+", text)
