-- Settings every later migration relies on: the business time zone for zone-less times, and the
-- PIN-hash extension in its own schema, so that its functions are not callable as procedures.
do $$
begin
  execute format('alter database %I set timezone to %L', current_database(), 'America/Mexico_City');
end
$$;
set timezone to 'America/Mexico_City';

create schema if not exists extensions;
create extension if not exists pgcrypto with schema extensions;
