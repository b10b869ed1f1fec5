-- A transaction that rings one path for two different rows (two orders changed by one procedure) must not
-- leave only the last row's id: listeners fetch that row alone. Such a doorbell carries no id, which
-- listeners read as "reload everything"; a path rung for one row keeps its last value as before.
create or replace function korvel_private.fn_lp_escribir_rtdb(p_path text, p_value jsonb) returns void
language plpgsql security definer set search_path = public, korvel_private, extensions, pg_temp as $$
declare
  v_timbres jsonb;
  v_valor jsonb := p_value;
begin
  if current_setting('korvel.timbres_al_confirmar', true) is distinct from 'on' then
    perform pg_notify('korvel_rtdb', json_build_object('path', p_path, 'value', p_value)::text);
    return;
  end if;
  v_timbres := coalesce(nullif(current_setting('korvel.timbres', true), ''), '{}')::jsonb;
  if v_timbres ? p_path and (v_timbres -> p_path ->> 'id') is distinct from (p_value ->> 'id') then
    v_valor := (p_value - 'id') || jsonb_build_object('op', 'UPDATE');
  end if;
  perform set_config('korvel.timbres', (v_timbres || jsonb_build_object(p_path, v_valor))::text, true);
end
$$;
