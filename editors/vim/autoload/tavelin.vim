" Tavelin: comment blocks from your CommTemp.txt and Macro.txt, written by the
" tavelin program (tavelin --editor). See :help tavelin.

let s:save_cpo = &cpo
set cpo&vim

" ---- Settings ---------------------------------------------------------------

function! s:setting(name, default) abort
  return get(b:, 'tavelin_' . a:name, get(g:, 'tavelin_' . a:name, a:default))
endfunction

function! s:program() abort
  return expand(s:setting('program', 'tavelin'))
endfunction

" The arguments that every run gets: the templates folder, the project.
function! s:common_arguments() abort
  let l:args = []
  let l:project = s:setting('project', '')
  if !empty(l:project)
    call extend(l:args, ['--project', l:project])
  endif
  return l:args + s:setting('arguments', [])
endfunction

function! s:environment() abort
  let l:folder = s:setting('directory', '')
  return empty(l:folder) ? {} : {'TAVELIN_DIR': fnamemodify(expand(l:folder), ':p')}
endfunction

" ---- Running the program ----------------------------------------------------

" Runs the program with the argument list (never through 'shell') and the
" lines as standard input. Returns {'status': N, 'out': [...], 'err': [...]}
" with the lines that it wrote; status -1 when it could not be started.
function! tavelin#run(args, input) abort
  let l:argv = [s:program()] + a:args
  if !executable(l:argv[0])
    return {'status': -1, 'out': [], 'err': ['cannot run "' . l:argv[0] . '"; set g:tavelin_program']}
  endif
  return has('nvim') ? s:run_nvim(l:argv, a:input) : s:run_vim(l:argv, a:input)
endfunction

function! s:run_vim(argv, input) abort
  let l:files = {'in': tempname(), 'out': tempname(), 'err': tempname()}
  try
    " The lines with their line feeds, NUL bytes as Vim keeps them (NL).
    call writefile(a:input + [''], l:files.in, 'b')
    let l:options = {'in_io': 'file', 'in_name': l:files.in,
          \ 'out_io': 'file', 'out_name': l:files.out,
          \ 'err_io': 'file', 'err_name': l:files.err}
    let l:env = s:environment()
    if !empty(l:env)
      let l:options.env = l:env
    endif
    let l:job = job_start(a:argv, l:options)
    if job_status(l:job) ==# 'fail'
      return {'status': -1, 'out': [], 'err': ['cannot run "' . a:argv[0] . '"']}
    endif
    while job_status(l:job) ==# 'run'
      sleep 2m
    endwhile
    return {'status': job_info(l:job).exitval,
          \ 'out': s:read_lines(l:files.out), 'err': s:read_lines(l:files.err)}
  finally
    for l:file in values(l:files)
      call delete(l:file)
    endfor
  endtry
endfunction

function! s:read_lines(file) abort
  let l:lines = filereadable(a:file) ? readfile(a:file, 'b') : []
  if !empty(l:lines) && l:lines[-1] ==# ''
    call remove(l:lines, -1)
  endif
  return l:lines
endfunction

function! s:run_nvim(argv, input) abort
  " The callbacks get this dict as self.
  let l:job = {'stdout_buffered': v:true, 'stderr_buffered': v:true, 'out': [], 'err': []}
  function! l:job.on_stdout(id, data, event) abort
    let self.out = a:data
  endfunction
  function! l:job.on_stderr(id, data, event) abort
    let self.err = a:data
  endfunction
  let l:env = s:environment()
  if !empty(l:env)
    let l:job.env = l:env
  endif
  let l:id = jobstart(a:argv, l:job)
  if l:id <= 0
    return {'status': -1, 'out': [], 'err': ['cannot run "' . a:argv[0] . '"']}
  endif
  call chansend(l:id, a:input + [''])
  call chanclose(l:id, 'stdin')
  let l:status = jobwait([l:id])[0]
  for l:stream in ['out', 'err']
    if !empty(l:job[l:stream]) && l:job[l:stream][-1] ==# ''
      call remove(l:job[l:stream], -1)
    endif
  endfor
  return {'status': l:status, 'out': l:job.out, 'err': l:job.err}
endfunction

" ---- The records of tavelin --editor ---------------------------------------

" The raw byte of each value, for \xHH.
let s:bytes = map(range(256), 'v:val == 0 ? "\n" : printf("%c", v:val)')

" The lines that an escaped value stands for, as buffer lines (a NUL byte
" as NL), and whether the last one had its line end.
function! tavelin#lines_of(value) abort
  let l:lines = []
  let l:line = ''
  let l:at = 0
  while 1
    let l:slash = stridx(a:value, '\', l:at)
    if l:slash < 0
      let l:line .= strpart(a:value, l:at)
      break
    endif
    let l:line .= strpart(a:value, l:at, l:slash - l:at)
    let l:code = a:value[l:slash + 1]
    let l:at = l:slash + 2
    if l:code ==# 'n'
      call add(l:lines, l:line)
      let l:line = ''
    elseif l:code ==# 'r'
      let l:line .= "\r"
    elseif l:code ==# 'e'
      let l:line .= "\e"
    elseif l:code ==# 'x'
      let l:line .= s:bytes[str2nr(a:value[l:at : l:at + 1], 16)]
      let l:at += 2
    else
      let l:line .= l:code
    endif
  endwhile
  let l:ended = l:line ==# ''
  if !l:ended
    call add(l:lines, l:line)
  endif
  return [l:lines, l:ended]
endfunction

" A value on one line (a prompt, a label, a template name).
function! tavelin#text_of(value) abort
  let [l:lines, l:ended] = tavelin#lines_of(a:value)
  return join(l:lines, "\n") . (l:ended && !empty(l:lines) ? "\n" : '')
endfunction

function! s:records(out) abort
  if empty(a:out) || a:out[0] !=# 'tavelin-editor 1'
    throw 'tavelin: "' . s:program() . '" gave no answer that this plugin reads; '
          \ . 'it needs a tavelin that knows --editor'
  endif
  let l:records = {}
  for l:line in a:out[1:]
    let l:line = substitute(l:line, '\r$', '', '')
    let l:space = stridx(l:line, ' ')
    let l:records[l:space < 0 ? l:line : l:line[: l:space - 1]] = l:space < 0 ? '' : l:line[l:space + 1 :]
  endfor
  return l:records
endfunction

" ---- Asking -----------------------------------------------------------------

let s:cancelled = "\n"

" Asks in the command line with the dialog's label; s:cancelled for <Esc>.
function! s:ask(label) abort
  try
    return inputdialog(a:label . ' ', '', s:cancelled)
  finally
    " The prompt leaves nothing behind on the screen.
    redraw
  endtry
endfunction

" ---- Commands ---------------------------------------------------------------

function! s:report(lines, highlight) abort
  for l:line in a:lines
    execute 'echohl' a:highlight
    echomsg l:line
    echohl None
  endfor
endfunction

" The buffer's file type, as the program's --language: the first of a
" dotted one (python.django); tavelin leaves one it does not know to the
" buffer's name.
function! s:language_arguments() abort
  let l:type = split(&filetype, '\.')
  return empty(l:type) ? [] : ['--language', l:type[0]]
endfunction

" The buffer as the program reads it, and the name and file type it has.
function! s:document_arguments() abort
  let l:args = []
  if !empty(bufname('%')) && empty(&buftype)
    call extend(l:args, ['--document', expand('%:p')])
  endif
  return l:args + s:language_arguments() + ['--document-text', '-', '--eol', 'lf']
endfunction

" A buffer that cannot be changed is refused before anything is asked, so
" that no answer is typed in vain.
function! s:refused() abort
  if &modifiable
    return 0
  endif
  call s:report(["Tavelin: cannot make changes, 'modifiable' is off"], 'ErrorMsg')
  return 1
endfunction

" Runs `tavelin COMMAND --editor` with the place in the buffer, asking each
" prompt, and puts the text in. Returns 1 when the buffer was changed.
function! tavelin#command(command, place) abort
  if s:refused()
    return 0
  endif
  let l:args = a:command + a:place + s:document_arguments() + s:common_arguments() + ['--editor']
  " A buffer that holds nothing is shown as one empty line.
  let l:empty = line('$') == 1 && getline(1) ==# ''
  let l:buffer = l:empty ? [] : getline(1, '$')
  let l:replies = []
  try
    while 1
      let l:result = tavelin#run(l:args + l:replies, l:buffer)
      if l:result.status != 0
        call s:report(empty(l:result.err) ? ['tavelin failed'] : l:result.err, 'ErrorMsg')
        return 0
      endif
      let l:records = s:records(l:result.out)
      if !has_key(l:records, 'prompt')
        break
      endif
      let l:answer = s:ask(tavelin#text_of(l:records.label))
      if l:answer ==# s:cancelled
        call s:report(['Tavelin: cancelled; the buffer is as it was'], 'WarningMsg')
        return 0
      endif
      call extend(l:replies, ['--reply', l:answer])
    endwhile
  catch /^tavelin:/
    call s:report([v:exception], 'ErrorMsg')
    return 0
  endtry
  call s:replace(l:records, l:empty)
  call s:report(l:result.err, 'WarningMsg')
  return 1
endfunction

" COUNT lines from line FIRST give way to the text. A text whose last line
" has no line end joins the line after it, as the bytes would.
function! s:replace(records, empty) abort
  let [l:first, l:count] = map(split(a:records.replace), 'str2nr(v:val)')
  let [l:lines, l:ended] = tavelin#lines_of(get(a:records, 'text', ''))
  if a:empty
    " The empty line that stood for no lines goes.
    let l:count = 1
  elseif !l:ended && l:first + l:count <= line('$')
    let l:lines[-1] .= getline(l:first + l:count)
    let l:count += 1
  endif
  if empty(l:lines) && l:count == 0 || l:lines ==# getline(l:first, l:first + l:count - 1)
    return
  endif
  let l:view = winsaveview()
  " The changes of one :TavelinUpdateAll are taken back by one undo.
  if s:joining_undo
    silent! undojoin
  endif
  let s:joining_undo = s:joining
  " In before the old lines go, so that the buffer is never without a line.
  call append(l:first - 1 + l:count, l:lines)
  if l:count > 0
    silent execute 'keepjumps' l:first . ',' . (l:first + l:count - 1) . 'delete _'
  endif
  " :delete leaves the cursor on the first new line: back to the text it was on.
  let l:view.lnum = s:moved(l:view.lnum, l:first, l:count, len(l:lines))
  let l:view.topline = s:moved(l:view.topline, l:first, l:count, len(l:lines))
  call winrestview(l:view)
endfunction

" Where line LNUM is once COUNT lines from FIRST became NEW lines: a line
" below them moves with them, one among them stays as far into them as it can.
function! s:moved(lnum, first, count, new) abort
  if a:lnum >= a:first + a:count
    return a:lnum + a:new - a:count
  endif
  return a:lnum < a:first ? a:lnum : max([a:first, min([a:lnum, a:first + a:new - 1])])
endfunction

" The place: the lines of a range, else what each command takes by itself.
function! s:lines(first, last) abort
  return ['--lines', a:first . '-' . a:last]
endfunction

function! tavelin#file(range, first, last) abort
  return tavelin#command(['file'], a:range ? s:lines(a:first, a:last) : ['--at', '1'])
endfunction

function! tavelin#function(range, first, last) abort
  return tavelin#command(['function'], a:range ? s:lines(a:first, a:last) : ['--declaration', a:first])
endfunction

function! tavelin#changelog(range, first, last) abort
  return tavelin#command(['changelog'], a:range ? s:lines(a:first, a:last) : ['--at', a:first])
endfunction

function! tavelin#update(range, first, last) abort
  return tavelin#command(['update'], a:range ? s:lines(a:first, a:last) : ['--declaration', a:first])
endfunction

function! tavelin#template(range, first, last, name) abort
  if s:refused()
    return 0
  endif
  let l:name = a:name
  if empty(l:name)
    try
      let l:name = input('Template: ', '', 'customlist,tavelin#complete_template')
    finally
      redraw
    endtry
    if empty(l:name)
      return 0
    endif
  endif
  return tavelin#command(['template', l:name], a:range ? s:lines(a:first, a:last) : ['--at', a:first])
endfunction

" The file comment in a new file, for BufNewFile.
function! tavelin#new_file() abort
  if line('$') == 1 && getline(1) ==# ''
    call tavelin#command(['file'], ['--at', '1'])
  endif
endfunction

" ---- Checking the comments --------------------------------------------------

let s:joining = 0
let s:joining_undo = 0

" The findings of `tavelin check --format json`: of the buffer, or of the
" files and folders of paths. Each a dict of the JSON line; the summary and
" what tavelin told go to messages, as warnings or (status 2, 3) errors.
function! s:findings(paths) abort
  let l:args = ['check', '--format', 'json'] + s:common_arguments()
  if empty(a:paths)
    if !empty(bufname('%')) && empty(&buftype)
      call extend(l:args, ['--document', expand('%:p')])
    endif
    let l:empty = line('$') == 1 && getline(1) ==# ''
    let l:result = tavelin#run(l:args + s:language_arguments() + ['--document-text', '-'],
          \ l:empty ? [] : getline(1, '$'))
  else
    let l:result = tavelin#run(l:args + map(copy(a:paths), 'expand(v:val)'), [])
  endif
  if l:result.status < 0 || l:result.status == 2
    call s:report(empty(l:result.err) ? ['tavelin failed'] : l:result.err, 'ErrorMsg')
    return []
  endif
  call s:report(l:result.err, l:result.status == 3 ? 'ErrorMsg' : 'None')
  let l:findings = []
  for l:line in l:result.out
    try
      call add(l:findings, json_decode(l:line))
    catch
    endtry
  endfor
  return l:findings
endfunction

" :TavelinCheck [PATH...]: the comments that an update would write otherwise
" (and the findings of any --missing of g:tavelin_arguments) in the
" quickfix list, each at its comment's first line; its window opens where
" there are any.
function! tavelin#check(paths) abort
  let l:findings = s:findings(a:paths)
  let l:items = []
  for l:finding in l:findings
    let l:item = {'lnum': l:finding.line, 'end_lnum': l:finding.end_line, 'text': l:finding.message,
          \ 'type': 'W'}
    if empty(a:paths)
      let l:item.bufnr = bufnr('%')
    else
      let l:item.filename = l:finding.file
    endif
    call add(l:items, l:item)
  endfor
  call setqflist([], ' ', {'title': 'tavelin check', 'items': l:items})
  if !empty(l:items)
    " The window shows the list; the cursor stays where it was.
    let l:window = win_getid()
    botright cwindow
    call win_gotoid(l:window)
  endif
  return len(l:items)
endfunction

" :TavelinUpdateAll: every stale comment of the buffer written again, top to
" bottom, each asking what is new as :TavelinUpdate does; one undo takes all
" of them back. Escape at a prompt stops there.
function! tavelin#update_all() abort
  if s:refused()
    return 0
  endif
  let l:findings = filter(s:findings([]), 'v:val.kind !=# "missing"')
  if empty(l:findings)
    call s:report(['Tavelin: every comment is up to date'], 'None')
    return 0
  endif
  let l:updated = 0
  let l:shift = 0
  let s:joining = 1
  let s:joining_undo = 0
  try
    for l:finding in l:findings
      let l:lines = line('$')
      if !tavelin#command(['update'], ['--at', l:finding.line + l:shift])
        break
      endif
      let l:shift += line('$') - l:lines
      let l:updated += 1
    endfor
  finally
    let s:joining = 0
    let s:joining_undo = 0
  endtry
  call s:report([printf('Tavelin: updated %d of %d comments', l:updated, len(l:findings))], 'None')
  return l:updated
endfunction

" ---- Template names ---------------------------------------------------------

function! tavelin#template_names() abort
  let l:result = tavelin#run(['list-templates'] + s:common_arguments(), [])
  if l:result.status != 0
    return []
  endif
  " A name with a line break in it cannot be typed.
  return filter(map(l:result.out, 'tavelin#text_of(v:val)'), 'v:val !~# "[\r\n]"')
endfunction

" Completes a whole template name, spaces and all: the text typed since the
" command's name (or in the input line), and what goes in place of ArgLead.
function! tavelin#complete_template(arglead, cmdline, cursorpos) abort
  let l:line = strpart(a:cmdline, 0, a:cursorpos)
  let l:typed = l:line =~# '\v\C(Tavelin|Tv)\w*!?\s'
        \ ? matchstr(l:line, '\v\C(Tavelin|Tv)\w*!?\s+\zs.*$') : l:line
  let l:keep = len(l:typed) - len(a:arglead)
  let l:names = filter(tavelin#template_names(), 'strpart(v:val, 0, len(l:typed)) ==# l:typed')
  return map(l:names, 'strpart(v:val, l:keep)')
endfunction

let &cpo = s:save_cpo
unlet s:save_cpo
