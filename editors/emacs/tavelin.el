;;; tavelin.el --- Comment blocks from your Tavelin templates -*- lexical-binding: t; -*-

;; Version: 1.0.0
;; Package-Requires: ((emacs "25.1"))
;; Keywords: c, tools, convenience

;;; Commentary:

;; Writes the comments of the Tavelin add-in for Developer Studio from the
;; same CommTemp.txt and Macro.txt: a file header, a function comment with one
;; line per argument of the declaration, a change-log comment and the named
;; templates.  The tavelin program does the work (`tavelin --editor'); this
;; package asks its prompts in the minibuffer and puts the text into the
;; buffer.  Nothing is bound to a key unless you bind it:
;;
;;   (require 'tavelin)
;;   (global-set-key (kbd "C-c t") tavelin-command-map)
;;   (tavelin-new-file-header-mode 1)   ; a file header in new C and C++ files
;;
;; Commands: `tavelin-file-comment', `tavelin-function-comment',
;; `tavelin-changelog-comment', `tavelin-template' and
;; `tavelin-update-comment'.  Each works on the
;; region's lines when the region is active; see their documentation.
;; `tavelin-check' lists the comments that no longer match their code in a
;; compilation buffer, whose lines go to them.

;;; Code:

(require 'subr-x)
(require 'compile)

(defgroup tavelin nil
  "Comment blocks from the templates of the Tavelin add-in."
  :group 'tools
  :prefix "tavelin-")

(defcustom tavelin-program "tavelin"
  "The tavelin program: a name to look for on variable `exec-path', or a file name."
  :type 'string)

(defcustom tavelin-directory nil
  "The folder of CommTemp.txt and Macro.txt, or nil for tavelin's own.
tavelin's own is ~/.config/tavelin, which `tavelin init' fills."
  :type '(choice (const :tag "tavelin's own" nil) directory))

(defcustom tavelin-project nil
  "The project's name for $PROJECT$, a function that returns it, or nil."
  :type '(choice (const :tag "None" nil) string function))

(defcustom tavelin-arguments nil
  "Further arguments for every run.
Such as (\"--lenient\" \"--answers\" \"~/answers.txt\"): an answers file for
many templates needs --lenient, as a command takes the answers to its own
prompts only."
  :type '(repeat string))

(defcustom tavelin-new-file-regexp
  "\\.\\(?:c\\|cc\\|cpp\\|cxx\\|h\\|hh\\|hpp\\|hxx\\|idl\\|rc\\)\\'"
  "The names of new files that `tavelin-new-file-header-mode' gives a header."
  :type 'regexp)

(defvar tavelin-answer-history nil
  "The answers typed at tavelin's prompts.")

(defvar tavelin-template-history nil
  "The template names chosen with `tavelin-template'.")

;;;; Running the program

(defun tavelin--coding (&optional coding)
  "Give CODING, or the buffer's coding system, with LF line ends.
The text goes to the program with the line ends the buffer has them with."
  (let ((coding (or coding buffer-file-coding-system)))
    (coding-system-change-eol-conversion
     (if (and coding (not (eq (coding-system-base coding) 'undecided)))
         coding
       'utf-8)
     'unix)))

(defun tavelin--environment ()
  (if tavelin-directory
      (cons (concat "TAVELIN_DIR=" (expand-file-name tavelin-directory)) process-environment)
    process-environment))

(defun tavelin--common-arguments ()
  (let ((project (if (functionp tavelin-project) (funcall tavelin-project) tavelin-project)))
    (append (and project (list "--project" project)) tavelin-arguments)))

(defun tavelin--run (args &optional with-buffer coding)
  "Run the program with ARGS, the buffer WITH-BUFFER as its input if given.
The buffer goes as the narrowing shows it, encoded with CODING (else the
buffer's own).  Returns (STATUS OUTPUT ERRORS): the exit status, standard
output as raw bytes, and standard error as text."
  (let ((program (executable-find tavelin-program))
        (process-environment (tavelin--environment))
        (coding-system-for-write (tavelin--coding coding))
        (coding-system-for-read 'binary)
        (errors (make-temp-file "tavelin")))
    (unless program
      (user-error "Tavelin: cannot run \"%s\"; set `tavelin-program'" tavelin-program))
    (unwind-protect
        (with-temp-buffer
          (set-buffer-multibyte nil)
          (let* ((output (current-buffer))
                 (status (if with-buffer
                             (with-current-buffer with-buffer
                               (apply #'call-process-region (point-min) (point-max) program
                                      nil (list output errors) nil args))
                           (apply #'call-process program nil (list output errors) nil args))))
            (list status (buffer-string)
                  (with-temp-buffer
                    (insert-file-contents errors)
                    (string-trim-right (buffer-string))))))
      (delete-file errors))))

;;;; The records of tavelin --editor

(defun tavelin--unescape (value)
  "The bytes that an escaped record VALUE stands for, as a unibyte string."
  (replace-regexp-in-string
   "\\\\\\(x[0-9a-fA-F][0-9a-fA-F]\\|.\\)"
   (lambda (escape)
     (let ((code (match-string 1 escape)))
       (pcase code
         ("n" "\n")
         ("r" "\r")
         ("e" "\e")
         (_ (if (= (length code) 3)
                (unibyte-string (string-to-number (substring code 1) 16))
              code)))))
   value t t))

(defun tavelin--records (output)
  "The records of OUTPUT as an alist of (NAME . BYTES)."
  (let ((lines (split-string output "\n" t)))
    (unless (equal (car lines) "tavelin-editor 1")
      (error "Tavelin: \"%s\" gave no answer that this package reads; it needs a tavelin that knows --editor"
             tavelin-program))
    (mapcar (lambda (line)
              (if (string-match "\\`\\([^ ]*\\) ?\\(.*\\)\\'" line)
                  (cons (match-string 1 line) (tavelin--unescape (match-string 2 line)))
                (cons line "")))
            (cdr lines))))

(defun tavelin--decode (bytes &optional coding)
  (decode-coding-string bytes (tavelin--coding coding) t))

;;;; Asking

(defun tavelin-read-answer (label)
  "Ask for the answer to a prompt in the minibuffer, with the dialog's LABEL."
  (read-string (concat label " ") nil 'tavelin-answer-history))

;;;; Commands

(defun tavelin--language-arguments ()
  "The major mode, as tavelin's --language (python-ts-mode: python).
tavelin leaves a mode it does not know to the buffer's name."
  (list "--language" (symbol-name major-mode)))

(defun tavelin--document-arguments ()
  (append (and buffer-file-name (list "--document" (expand-file-name buffer-file-name)))
          (tavelin--language-arguments)
          (list "--document-text" "-" "--eol" "lf")))

(defun tavelin--check-narrowing ()
  "Refuse a narrowing that begins or ends inside a line.
The program counts whole lines; in a narrowed buffer they are the lines
that the narrowing shows."
  (let ((start (point-min))
        (end (point-max)))
    (save-restriction
      (widen)
      (unless (and (save-excursion (goto-char start) (bolp))
                   (save-excursion (goto-char end) (or (bolp) (eobp))))
        (user-error "Tavelin: the narrowing begins or ends inside a line; narrow to whole lines or widen (C-x n w)")))))

(defun tavelin--safe-coding (answers coding)
  "CODING, or the coding system that the user chooses when it cannot hold ANSWERS.
Emacs asks as it does when a file is saved: it shows the characters that
CODING cannot encode and offers the coding systems that hold them with the
buffer's text.  \\[keyboard-quit] there leaves the buffer as it was."
  (let ((answers (apply #'concat answers)))
    (if (not (unencodable-char-position 0 (length answers) coding nil answers))
        coding
      (let* ((text (concat (buffer-substring-no-properties (point-min) (point-max)) answers))
             (chosen (select-safe-coding-system text nil (list t coding))))
        (if (and (coding-system-p chosen)
                 (not (unencodable-char-position 0 (length text) chosen nil text)))
            (tavelin--coding chosen)
          (user-error "Tavelin: %s cannot encode the answer" coding))))))

(defun tavelin--replies (answers coding)
  "The arguments that give the program ANSWERS, encoded with CODING."
  (apply #'append (mapcar (lambda (answer) (list "--reply" (encode-coding-string answer coding t)))
                          answers)))

(defun tavelin--command (command place)
  "Run `tavelin COMMAND --editor' at PLACE in the buffer, and ask its prompts.
The buffer changes only once every prompt has its answer; \\[keyboard-quit]
at a prompt leaves it as it was.  In a narrowed buffer PLACE counts the lines
that the narrowing shows, and the text goes there."
  (tavelin--check-narrowing)
  (let ((args (append command place (tavelin--document-arguments)
                      (tavelin--common-arguments) (list "--editor")))
        (coding (tavelin--coding))
        (answers nil)
        (records nil)
        (errors nil))
    (while
        (pcase-let ((`(,status ,output ,stderr)
                     (tavelin--run (append args (tavelin--replies answers coding)) (current-buffer) coding)))
          (unless (eql status 0)
            (error "%s" (if (string-empty-p stderr) "tavelin failed" stderr)))
          (setq records (tavelin--records output)
                errors stderr)
          (when (assoc "prompt" records)
            (let ((answer (tavelin-read-answer (tavelin--decode (cdr (assoc "label" records)) coding))))
              ;; The answers go in the buffer's encoding, or in the one chosen for them.
              (setq answers (append answers (list answer))
                    coding (tavelin--safe-coding answers coding)))
            t)))
    (tavelin--replace records coding)
    (unless (string-empty-p errors)
      (message "%s" errors))))

(defun tavelin--replace (records coding)
  "Put the text of RECORDS in place of the lines that they name.
The text is encoded with CODING, which the buffer takes as its coding
system where it had another."
  (let* ((place (mapcar #'string-to-number (split-string (cdr (assoc "replace" records)))))
         (first (nth 0 place))
         (count (nth 1 place))
         (text (tavelin--decode (or (cdr (assoc "text" records)) "") coding)))
    (save-excursion
      (goto-char (point-min))
      (forward-line (1- first))
      (let ((start (point)))
        (forward-line count)
        (unless (string= text (buffer-substring-no-properties start (point)))
          (delete-region start (point))
          (goto-char start)
          (insert text))))
    (unless (eq (coding-system-base coding) (coding-system-base (tavelin--coding)))
      (let ((eol (coding-system-eol-type buffer-file-coding-system)))
        (set-buffer-file-coding-system
         (coding-system-change-eol-conversion coding (and (integerp eol) eol)))))))

(defun tavelin--region-lines ()
  "The lines of the active region as (\"--lines\" \"A-B\"), or nil."
  (when (use-region-p)
    (let* ((start (region-beginning))
           (end (region-end))
           (first (line-number-at-pos start))
           (last (line-number-at-pos end)))
      ;; A region that ends at the start of a line leaves that line out.
      (when (and (> last first) (save-excursion (goto-char end) (bolp)))
        (setq last (1- last)))
      (list "--lines" (format "%d-%d" first last)))))

(defun tavelin--current-line ()
  (number-to-string (line-number-at-pos)))

;;;###autoload
(defun tavelin-file-comment ()
  "Write the file comment at the top of the buffer.
With an active region, write it in front of the region's lines."
  (interactive "*")
  (tavelin--command '("file") (or (tavelin--region-lines) '("--at" "1"))))

;;;###autoload
(defun tavelin-function-comment ()
  "Write the function comment in front of the declaration at point.
The whole declaration is taken, also when its parameter list goes on over
several lines, or the region's lines when the region is active; each
argument gets a line and a prompt."
  (interactive "*")
  (tavelin--command '("function")
                    (or (tavelin--region-lines) (list "--declaration" (tavelin--current-line)))))

;;;###autoload
(defun tavelin-changelog-comment ()
  "Write the change-log comment in front of the current line.
With an active region, write it in front of the region's lines."
  (interactive "*")
  (tavelin--command '("changelog")
                    (or (tavelin--region-lines) (list "--at" (tavelin--current-line)))))

;;;###autoload
(defun tavelin-update-comment ()
  "Write the comment above the declaration at point again from its template.
It gets today's file name, path, project and user macros, keeps the answers
that stand in it, has a line for each argument that the declaration has now
and asks only for what is new.  With an active region: the comment right
above the region's lines, or the one they begin with.  The file comment needs
no command of its own: `tavelin-file-comment' updates the one that stands."
  (interactive "*")
  (tavelin--command '("update")
                    (or (tavelin--region-lines) (list "--declaration" (tavelin--current-line)))))

(defun tavelin-template-names ()
  "The names of the extra templates, in file order."
  (pcase-let ((`(,status ,output ,stderr) (tavelin--run (cons "list-templates" (tavelin--common-arguments)))))
    (unless (eql status 0)
      (error "%s" stderr))
    (delq nil (mapcar (lambda (line)
                        (let ((name (tavelin--decode (tavelin--unescape line))))
                          ;; A name with a line break in it cannot be typed.
                          (unless (string-match-p "[\r\n]" name) name)))
                      (split-string output "\n" t)))))

(defun tavelin--space-inserts ()
  "Let SPC put a space into the minibuffer: template names hold spaces."
  (let ((map (make-sparse-keymap)))
    (set-keymap-parent map (current-local-map))
    (define-key map " " #'self-insert-command)
    (use-local-map map)))

(defun tavelin-read-template ()
  "Ask for a template name, with completion of the whole name, spaces and all."
  (minibuffer-with-setup-hook #'tavelin--space-inserts
    (completing-read "Template: " (tavelin-template-names) nil t nil 'tavelin-template-history)))

;;;###autoload
(defun tavelin-template (name)
  "Put the extra template NAME in front of the current line.
With an active region, put it in place of the region's lines."
  (interactive (progn (barf-if-buffer-read-only) (tavelin--check-narrowing) (list (tavelin-read-template))))
  (tavelin--command (list "template" name)
                    (or (tavelin--region-lines) (list "--at" (tavelin--current-line)))))

;;;; Checking the comments

;;;###autoload
(defun tavelin-check (&optional paths)
  "List the comments that an update would write otherwise, to go to each.
They are the comments made from the templates whose argument lines no
longer match the declaration below them, or whose file name or path is
not the file's (see `tavelin check').  The list is a compilation buffer,
*tavelin-check*: RET on a line, or \[next-error], goes to the comment.
The buffer is checked as it is, saved or not; with a prefix argument, the
file or folder PATHS that is asked for (the sources and headers of a
folder, as saved)."
  (interactive
   (list (and current-prefix-arg
              (list (read-file-name "Check file or folder: " nil default-directory t)))))
  (unless (or paths buffer-file-name)
    (user-error "Tavelin: the buffer visits no file; with C-u, name a file or folder to check"))
  (let* ((args (append '("check") (tavelin--common-arguments)
                       (if paths
                           (mapcar #'expand-file-name paths)
                         (append (list "--document" (expand-file-name buffer-file-name))
                                 (tavelin--language-arguments) (list "--document-text" "-")))))
         (result (tavelin--run args (unless paths (current-buffer))))
         (status (nth 0 result))
         (stderr (nth 2 result))
         (directory default-directory)
         (list (get-buffer-create "*tavelin-check*")))
    (unless (memq status '(0 1 3))
      (error "%s" (if (string-empty-p stderr) "tavelin failed" stderr)))
    (with-current-buffer list
      (let ((inhibit-read-only t))
        (erase-buffer)
        ;; A first line as `compile' writes it: the findings start after it.
        (insert (format "-*- mode: compilation; default-directory: %S -*-\n" (abbreviate-file-name directory)))
        (insert (decode-coding-string (nth 1 result) 'utf-8))
        (insert stderr "\n"))
      (setq default-directory directory)
      (compilation-mode)
      (goto-char (point-min)))
    (display-buffer list)
    (message "%s" (car (last (split-string stderr "\n" t))))))

;;;###autoload
(defvar tavelin-command-map
  (let ((map (make-sparse-keymap)))
    (define-key map "f" #'tavelin-file-comment)
    (define-key map "d" #'tavelin-function-comment)
    (define-key map "l" #'tavelin-changelog-comment)
    (define-key map "t" #'tavelin-template)
    (define-key map "u" #'tavelin-update-comment)
    (define-key map "c" #'tavelin-check)
    map)
  "The Tavelin commands on keys of their own, for a prefix key of yours:
\(global-set-key (kbd \"C-c t\") tavelin-command-map).")
;;;###autoload
(fset 'tavelin-command-map tavelin-command-map)

;;;; New files

(defun tavelin--new-file ()
  "Write the file comment into a new file that `tavelin-new-file-regexp' names."
  (when (and buffer-file-name (string-match-p tavelin-new-file-regexp buffer-file-name)
             (= (buffer-size) 0))
    (tavelin-file-comment)
    ;; The hook's caller goes on to the next one unless this returns nil.
    nil))

;;;###autoload
(define-minor-mode tavelin-new-file-header-mode
  "Write the file comment into new C and C++ files when they are visited.
The file names are those that `tavelin-new-file-regexp' matches."
  :global t
  :group 'tavelin
  (if tavelin-new-file-header-mode
      (add-hook 'find-file-not-found-functions #'tavelin--new-file)
    (remove-hook 'find-file-not-found-functions #'tavelin--new-file)))

(provide 'tavelin)
;;; tavelin.el ends here
