-- A NOTIFY takes the database's commit lock for notices, so a doorbell per row made every write wait for
-- every other. When the gateway asks for it (korvel.timbres_al_confirmar = 'on', local to its
-- transaction), the doorbells are gathered in the transaction instead, the last value of each path, and
-- the gateway rings them itself once the commit succeeded. Any other writer still rings through NOTIFY.
create or replace function korvel_private.fn_lp_escribir_rtdb(p_path text, p_value jsonb) returns void
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
begin
  if current_setting('korvel.timbres_al_confirmar', true) = 'on' then
    perform set_config('korvel.timbres',
      (coalesce(nullif(current_setting('korvel.timbres', true), ''), '{}')::jsonb
        || jsonb_build_object(p_path, p_value))::text, true);
  else
    perform pg_notify('korvel_rtdb', json_build_object('path', p_path, 'value', p_value)::text);
  end if;
end
$$;
